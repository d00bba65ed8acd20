/*
 * Turns the camera's local yaw with the Q key and, once after start, switches its Camera off and
 * on again. Key events set a direction, the direction drives a timer between 0 and 1, and a curve
 * turns the timer into an angle.
 */
#include "camera/camera_first_vision.h"

#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace {
constexpr float kLookLeftDegrees = 35;
// Turning away is quicker than turning back.
constexpr float kLookLeftRate = 1.5f;
constexpr float kLookBackRate = 1;
}  // namespace

void CameraFirstVision::Describe(Fields<CameraFirstVision>& f) {
    f("rotateCam", &CameraFirstVision::rotateCam);
    f("softMove", &CameraFirstVision::softMove);
    f("leftVisionDown", &CameraFirstVision::leftVisionDown);
    f("leftVisionUp", &CameraFirstVision::leftVisionUp);
    f("timer", &CameraFirstVision::timer);
}

void CameraFirstVision::Start() { StartRoutine(RefreshCamera()); }

Routine CameraFirstVision::RefreshCamera() {
    co_await Wait::Seconds{2};
    Camera* camera = GetComponent<Camera>();
    if (!camera) co_return;
    camera->SetEnabled(false);
    co_await Wait::Seconds{0.01f};
    camera->SetEnabled(true);
}

void CameraFirstVision::Update() {
    if (Input::GetKeyDown(KeyCode::Q)) {
        leftVisionDown = true;
        leftVisionUp = false;
    }
    if (Input::GetKeyUp(KeyCode::Q)) {
        leftVisionUp = true;
        leftVisionDown = false;
    }
    if (leftVisionDown || leftVisionUp) {
        // From 0 the timer reaches 1 in 1 / 1.5 = 0.67 s and falls back in 1 s. A reversal midway
        // carries on from the current value, so the view does not jump.
        timer = Mathf::Clamp01(timer + (leftVisionDown ? kLookLeftRate : -kLookBackRate) * Time::deltaTime);
        rotateCam = Vector3(0, -kLookLeftDegrees * Mathf::Clamp01(softMove.Evaluate(timer)), 0);
    }
    transform()->SetLocalEulerAngles(rotateCam);
}
