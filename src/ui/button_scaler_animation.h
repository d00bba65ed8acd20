#pragma once
// A looping pulse that draws attention to a button: scales its own object by a curve and can tint an
// image by a gradient of the same value. Placed on the button in menus and the finish screen, which
// damps it by setting the multipliers; runs for as long as its object is active.

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "ui/color_gradient.h"

template <class T>
class Fields;
class Image;

class ButtonScalerAnimation : public Component {
public:
    bool playAnimation = true;
    float xMultiplyer = 1.5f;
    float yMultiplyer = 1.5f;
    Curve animationScale;      // pulse shape over one cycle 0..1
    float speedAnimation = 1;  // cycles per second
    bool useChangeColor = false;
    ColorGradient gradient;  // tint by curve value
    Image* imageForColoring = nullptr;
    float timer = 0;  // cycle position 0..1
    Color animColor = Color::white;

    static void Describe(Fields<ButtonScalerAnimation>& f);

    void Update() override;

    void SetTimer(float newTimer) { timer = newTimer; }
    float GetTimer() const { return timer; }
};
