#pragma once
// How big a canvas unit is on this screen: constant, or scaled with the screen size against a
// reference resolution (the game is laid out for 1242 x 2688 units), matching width, height or a
// blend. Sits beside a screen-space Canvas, which reads it on each layout.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // constant pixel size
    Vector2 referenceResolution{1242, 2688};
    float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height

    static void Describe(Fields<CanvasScaler>& f);

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // 2^lerp(log2(W / refW), log2(H / refH), match): blending in log space keeps a 2x wider and a
    // 2x taller screen symmetric.
    static float ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match);
};
