/*
 * Fills in the shared tap game for the roulette: the target power climbs without taps, one tap or
 * the clock launches the car, and AfterLaunch hands the view to the camera.
 */
#include "finish/touch_to_go.h"

#include <algorithm>

#include "camera/camera_soft_move.h"
#include "finish/finish_ui.h"
#include "platform/scene/field_registry.h"

void TouchToGo::Describe(Fields<TouchToGo>& f) {
    f.Inherit<RewardTapGame>();
    f("cameraSoftMove", &TouchToGo::cameraSoftMove);
    f.Method("Init", &TouchToGo::Init);
}

void TouchToGo::Init() { Arm(1, kSeconds); }

// The engine revs up by itself, short of full power until the launch.
float TouchToGo::NextPower(float dt) const {
    // The curve's value is added here, where the needle game subtracts it.
    return std::clamp(newPower + dt * powerFalingCurve.Evaluate(newPower) * speedFaling, 0.0f, kMaxRevPower);
}

void TouchToGo::AfterLaunch() {
    if (finishUI) finishUI->HideRouletteWindow();
    if (cameraSoftMove) cameraSoftMove->PlayCameraReturnRoulette();
}
