#pragma once
// One level of the level map: an open face with the level's number and up to three stars, or a
// locked face; a press of either only plays a short pop. Made from the world block's button
// template when the map is built; lives with the map.

#include "platform/engine/component.h"
#include "platform/engine/curve.h"

template <class T>
class Fields;
class Button;
class Image;
class Text;

class AllLevelButton : public Component {
public:
    Button* locked = nullptr;
    Button* opened = nullptr;
    Text* levelNumber = nullptr;
    Image* star1 = nullptr;
    Image* star2 = nullptr;
    Image* star3 = nullptr;
    // Scale over the pop's progress 0..1; neutral until the artwork gives one.
    Curve animationScaleCurve = Curve::Constant(0, 1, 1);
    float timerMultiply = 5;
    int buttonLevelNumber = 0;
    bool playAnimation = false;
    float timerAnimation = 0;

    static void Describe(Fields<AllLevelButton>& f);

    void PressOpenedButton();
    void PressClosedButton();
    // Shows the open face (true) or the locked one.
    void SetOpened(bool open);

    void Update() override;

private:
    void StartAnimation();
};
