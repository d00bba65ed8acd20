/*
 * Fixes its race view at construction and adds one move of its own, a blend from the main menu
 * view to that race view. The constructor hands the base rig the slower return rate, while the
 * menu move passes its own rate when it starts.
 */
#include "camera/camera_soft_move2.h"

namespace {
constexpr float kReturnGameplayRate = 0.33f;
constexpr float kGameplayRate = 0.5f;
}  // namespace

CameraSoftMove2::CameraSoftMove2() : CameraRig(kReturnGameplayRate) {
    // Its race view is the asphalt view of the full rig.
    gameplayOffsetPosition = Vector3(-15.45f, 5.53f, 0);
    gameplayTransformRotation = Quaternion(0.086f, 0.702f, -0.086f, 0.702f);
}

void CameraSoftMove2::Describe(Fields<CameraSoftMove2>& f) {
    f.Inherit<CameraRig>();
    f.Method("PlayCameraGameplay", &CameraSoftMove2::PlayCameraGameplay);
}

void CameraSoftMove2::PlayCameraGameplay() {
    StartViewTransition(gameplayAnimationTimer, kGameplayRate, [this](float timer) {
        Blend(mainMenuOffsetPosition, mainMenuTransformRotation, gameplayOffsetPosition, gameplayTransformRotation,
              timer, timer);
    });
}
