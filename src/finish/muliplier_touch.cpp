/*
 * Supplies the needle game's own steps to the frame loop in RewardTapGame: Init arms it with a
 * random tap allowance, NextPower lowers the target that taps have raised, and ShowPower turns the
 * smoothed power into a shaking needle.
 */
#include "finish/muliplier_touch.h"

#include "finish/finish_ui.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"

void MuliplierTouch::Describe(Fields<MuliplierTouch>& f) {
    f("arrow", &MuliplierTouch::arrow);
    f("arrowShadow", &MuliplierTouch::arrowShadow);
    f.Inherit<RewardTapGame>();
    f.Method("Init", &MuliplierTouch::Init);
}

void MuliplierTouch::Init() { Arm(Random::Range(kTouchCountMin, kTouchCountMax + 1), kSeconds); }

float MuliplierTouch::NextPower(float dt) const {
    // The clamp also cuts what taps overshoot: four quick taps add 1.2 to the target, but it is
    // back within 0 to 1 before power follows it.
    return Mathf::Clamp01(newPower - dt * powerFalingCurve.Evaluate(newPower) * speedFaling);
}

void MuliplierTouch::ShowPower(float dt) {
    rotate = NeedleAngle(power);
    // Six shake cycles a second; the wrap keeps the curve's input below 1.
    timerAddRotate += dt * 6;
    while (timerAddRotate >= 1) timerAddRotate -= 1;
    const float w = hardPowerRotateCurve.Evaluate(timerAddRotate);
    addRotate = 2 * w * hardPowerMultiplierCurve.Evaluate(power);
    for (Transform* t : {arrow, arrowShadow})
        if (t) t->SetLocalEulerAngles(Vector3(0, 0, rotate + addRotate));
}

void MuliplierTouch::AfterLaunch() {
    if (finishUI) finishUI->HideMultiplierWindow();
}
