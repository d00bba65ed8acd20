/*
 * Advances a repeating timer each frame, turns it into a curve value and applies that value to
 * scale and, optionally, colour. Clearing playAnimation freezes the pulse where it is, and setting
 * it again resumes from the kept timer.
 */
#include "ui/button_scaler_animation.h"

#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/image.h"

void ButtonScalerAnimation::Describe(Fields<ButtonScalerAnimation>& f) {
    f("playAnimation", &ButtonScalerAnimation::playAnimation);
    f("xMultiplyer", &ButtonScalerAnimation::xMultiplyer);
    f("yMultiplyer", &ButtonScalerAnimation::yMultiplyer);
    f("animationScale", &ButtonScalerAnimation::animationScale);
    f("speedAnimation", &ButtonScalerAnimation::speedAnimation);
    f("useChangeColor", &ButtonScalerAnimation::useChangeColor);
    f("gradient", &ButtonScalerAnimation::gradient);
    f("imageForColoring", &ButtonScalerAnimation::imageForColoring);
    f("timer", &ButtonScalerAnimation::timer);
    f("animColor", &ButtonScalerAnimation::animColor);
}

void ButtonScalerAnimation::Update() {
    if (!playAnimation) return;
    timer += Time::deltaTime * speedAnimation;
    // Subtracting 1 rather than resetting keeps the overshoot: 1.03 becomes 0.03, so the rhythm
    // does not drift.
    if (timer > 1) timer -= 1;
    const float v = animationScale.Evaluate(timer);
    // The curve value is an offset from normal size: v = 0.1 with a multiplier of 1.5 gives 1.15,
    // and a multiplier of 0 holds that axis at 1.
    transform()->SetLocalScale({1 + v * xMultiplyer, 1 + v * yMultiplyer, 1});
    if (useChangeColor && imageForColoring) {
        animColor = gradient.Evaluate(v);
        imageForColoring->color = animColor;
    }
}
