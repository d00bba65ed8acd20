/*
 * Each frame eases the camera toward the target's position plus a sum of offsets, while routines
 * change those offsets and the angle of view over time. View transitions write offsetPosition and
 * offsetRotation, widening writes offsetBonus and the height curve writes levelOffset, so they can
 * overlap and FollowStep adds them up. Animate drives the timed changes: it resets a timer,
 * advances it by a rate and hands it to a callback. Starting an animation first stops the one in
 * the same slot, since both would write the same fields.
 */
#include "camera/camera_rig.h"

#include <algorithm>
#include <utility>

#include "platform/engine/time.h"
#include "platform/render/camera.h"

namespace {
// Where PlayCameraMainMenu drops the camera before the follow step eases it to the car.
constexpr Vector3 kMainMenuCameraPosition{-48, 6, -13.5f};
constexpr Vector3 kMainMenuCameraEuler{12, -41, 0};
// Rates are timer units per second; the durations are their inverses.
constexpr float kFinishRate = 0.33f;
constexpr float kWideningRate = 0.5f;
constexpr float kMaxFovRate = 0.3f;
constexpr float kReturnFovRate = 0.25f;
constexpr float kBonusOffset = 5;
constexpr float kBonusFov = 75;
constexpr float kMaxFov = 95;
// The asphalt follow mode slides the camera along with the car's lane.
constexpr float kAsphaltDepthFactor = 0.7f;
}  // namespace

void CameraRig::Describe(Fields<CameraRig>& f) {
    f("speedFly", &CameraRig::speedFly);
    f("target", &CameraRig::target);
    f("softMove", &CameraRig::softMove);
    f("softMove1", &CameraRig::softMove1);
    f("softMove2", &CameraRig::softMove2);
    f("offsetPosition", &CameraRig::offsetPosition);
    f("offsetRotation", &CameraRig::offsetRotation);
    f("mainMenuOffsetPosition", &CameraRig::mainMenuOffsetPosition);
    f("mainMenuTransformRotation", &CameraRig::mainMenuTransformRotation);
    f("gameplayOffsetPosition", &CameraRig::gameplayOffsetPosition);
    f("gameplayTransformRotation", &CameraRig::gameplayTransformRotation);
    f("multiplier1OffsetPosition", &CameraRig::multiplier1OffsetPosition);
    f("multiplier1TransformRotation", &CameraRig::multiplier1TransformRotation);
    f("multiplier2OffsetPosition", &CameraRig::multiplier2OffsetPosition);
    f("multiplier2TransformRotation", &CameraRig::multiplier2TransformRotation);
    f("newPos", &CameraRig::newPos);
    f("newRot", &CameraRig::newRot);
    f("cam", &CameraRig::cam);
    f("levelOffsetCurveCalculate", &CameraRig::levelOffsetCurveCalculate);
    f("levelOffsetCurve", &CameraRig::levelOffsetCurve);
    f("levelOffset", &CameraRig::levelOffset);
    f("startLevelOffsetPosotion", &CameraRig::startLevelOffsetPosotion);
    f("endLevelOffsetPosotion", &CameraRig::endLevelOffsetPosotion);
    f("offsetZAsphalt", &CameraRig::offsetZAsphalt);
    f("useAsphaltCamera", &CameraRig::useAsphaltCamera);
    f("gameplayAnimationTimer", &CameraRig::gameplayAnimationTimer);
    f("multiplierAnimationTimer", &CameraRig::multiplierAnimationTimer);
    f("returnAnimationTimer", &CameraRig::returnAnimationTimer);
    f("offsetBonus", &CameraRig::offsetBonus);
    f("addBonusAnimationTimer", &CameraRig::addBonusAnimationTimer);
    f("subtractBonusAnimationTimer", &CameraRig::subtractBonusAnimationTimer);
    f("changeFov", &CameraRig::changeFov);
    f("fovAnimationTimer", &CameraRig::fovAnimationTimer);
    f.Method("PlayCameraMainMenu", &CameraRig::PlayCameraMainMenu);
    f.Method("PlayCameraFinish", &CameraRig::PlayCameraFinish);
    f.Method("PlayCameraReturnGameplay", &CameraRig::PlayCameraReturnGameplay);
    f.Method("AddBonusOffset", &CameraRig::AddBonusOffset);
    f.Method("SubtractBonusOffset", &CameraRig::SubtractBonusOffset);
    f.Method("SetLevelOffsetCurve", &CameraRig::SetLevelOffsetCurve);
    f.Method("SetMaxFOV", &CameraRig::SetMaxFOV);
    f.Method("ReturnFOV", &CameraRig::ReturnFOV);
}

CameraRig* CameraRig::OfMainCamera() {
    Camera* main = Camera::main();
    return main ? main->GetComponent<CameraRig>() : nullptr;
}

void CameraRig::Start() {
    // SetFov skips its work while cam is null, so on an object without a Camera the view still
    // moves but the angle does not.
    cam = GetComponent<Camera>();
    PlayCameraMainMenu();
}

void CameraRig::Update() { FollowStep(); }

void CameraRig::FollowStep() {
    Transform* self = transform();
    // Progress is measured by the camera's own x, not the target's, so this part runs ahead of the
    // target check and works without a target.
    if (levelOffsetCurveCalculate) {
        float span = endLevelOffsetPosotion - startLevelOffsetPosotion;
        // A curve without length has nothing to follow: it ends where it starts.
        float t = span != 0 ? (self->position().x - startLevelOffsetPosotion) / span : 1;
        // With a start of 100 and an end of 300, a camera at x 150 gives t = 50 / 200 = 0.25. A
        // range that runs downward works too: from 300 to 100, x 250 gives -50 / -200 = 0.25.
        levelOffset = Vector3(0, levelOffsetCurve.Evaluate(t), 0);
        if (t >= 1) {
            // Dropping the flag makes the widening start once per curve. levelOffset keeps its
            // last height until another curve or the main-menu view replaces it.
            levelOffsetCurveCalculate = false;
            AddBonusOffset();
        }
    }
    GameObject* followed = target.get();
    if (!followed) return;
    Vector3 targetPosition = followed->transform()->position();
    newPos = targetPosition + offsetPosition + offsetBonus + levelOffset;
    newRot = offsetRotation;
    if (useAsphaltCamera) {
        // This comes on top of the target's own z: a car at z 2 shifts the goal by 2 + 1.4 = 3.4.
        offsetZAsphalt = targetPosition.z * kAsphaltDepthFactor;
        newPos.z += offsetZAsphalt;
    }
    // At speedFly 3 and 60 frames per second this is 0.05 of the remaining gap. A frame longer
    // than a third of a second is capped at 1 and lands on the goal.
    float fraction = std::min(1.0f, Time::deltaTime * speedFly);
    self->SetPositionAndRotation(Vector3::Lerp(self->position(), newPos, fraction),
                                 Quaternion::Lerp(self->rotation(), newRot, fraction));
}

void CameraRig::PlayCameraMainMenu() {
    // A transition left running would overwrite the two offsets set below on its next step.
    StopViewTransition();
    levelOffset = Vector3::zero;
    levelOffsetCurveCalculate = false;
    offsetPosition = mainMenuOffsetPosition;
    offsetRotation = mainMenuTransformRotation;
    transform()->SetPositionAndRotation(kMainMenuCameraPosition, Quaternion::Euler(kMainMenuCameraEuler));
}

void CameraRig::PlayCameraFinish() {
    // Both values are captured by copy, so the whole transition leaves from the race view as it
    // was at the call.
    Vector3 race = RaceViewPosition();
    Quaternion raceRotation = RaceViewRotation();
    StartViewTransition(
        multiplierAnimationTimer, kFinishRate,
        [this, race, raceRotation](float timer) {
            // Each half of the timer is stretched to 0..1 for its own curve: 0.25 reads softMove1
            // at 0.5, and 0.75 reads softMove2 at 0.5. The halves meet at the first multiplier
            // view.
            if (timer < 0.5f) {
                float s = softMove1.Evaluate(2 * timer);
                Blend(race, raceRotation, multiplier1OffsetPosition, multiplier1TransformRotation, s, s);
            } else {
                float s = softMove2.Evaluate(2 * (timer - 0.5f));
                Blend(multiplier1OffsetPosition, multiplier1TransformRotation, multiplier2OffsetPosition,
                      multiplier2TransformRotation, s, s);
            }
        },
        [this] { OnFinishTransitionEnded(); });
}

void CameraRig::PlayCameraReturnGameplay() {
    // The angle animates in its own slot, so it runs beside the view transition and is not stopped
    // by it.
    ReturnFOV();
    StartViewTransition(returnAnimationTimer, returnGameplayRate_, [this](float timer) {
        if (timer < 0.5f) {
            float s = softMove1.Evaluate(2 * timer);
            Blend(multiplier2OffsetPosition, multiplier2TransformRotation, multiplier1OffsetPosition,
                  multiplier1TransformRotation, s, s);
        } else {
            float s = softMove2.Evaluate(2 * (timer - 0.5f));
            Blend(multiplier1OffsetPosition, multiplier1TransformRotation, gameplayOffsetPosition,
                  gameplayTransformRotation, s, s);
        }
    });
}

void CameraRig::AddBonusOffset() { StartWidening(addBonusAnimationTimer, 0, kBonusOffset, kDefaultFov, kBonusFov); }

void CameraRig::SubtractBonusOffset() {
    // The start values are fixed, not read from the camera: the offset begins at 5 and the angle
    // at 75 even if no widening came before.
    StartWidening(subtractBonusAnimationTimer, kBonusOffset, 0, kBonusFov, kDefaultFov);
}

// Only stores the curve and its range along x; FollowStep does the following and starts the bonus
// widening at the end.
void CameraRig::SetLevelOffsetCurve(Curve ac, float startPos, float finishPos) {
    levelOffsetCurve = std::move(ac);
    startLevelOffsetPosotion = startPos;
    endLevelOffsetPosotion = finishPos;
    levelOffsetCurveCalculate = true;
}

void CameraRig::SetMaxFOV() {
    changeFov = true;
    StartFovAnimation(kDefaultFov, kMaxFov, kMaxFovRate);
}

void CameraRig::ReturnFOV() {
    // The flag records that SetMaxFOV ran. Without it, a stray or repeated call would throw the
    // angle to 95 before easing it back.
    if (!changeFov) return;
    changeFov = false;
    StartFovAnimation(kMaxFov, kDefaultFov, kReturnFovRate);
}

void CameraRig::StartViewTransition(float& timer, float rate, std::function<void(float)> apply,
                                    std::function<void()> onEnd) {
    // The old routine must go first: a repeat of the same view shares its timer, and two routines
    // would advance it twice a frame.
    StopViewTransition();
    viewTransition_ = StartRoutine(Animate(timer, rate, std::move(apply), std::move(onEnd)));
}

void CameraRig::StopViewTransition() {
    if (viewTransition_) StopRoutine(viewTransition_);
    viewTransition_ = {};
}

void CameraRig::StartWidening(float& timer, float offsetFrom, float offsetTo, float fovFrom, float fovTo) {
    if (widening_) StopRoutine(widening_);
    widening_ = StartRoutine(Animate(timer, kWideningRate, [this, offsetFrom, offsetTo, fovFrom, fovTo](float t) {
        // The last step can pass t slightly above 1, and the clamp keeps the offset from running
        // past its end. Halfway through AddBonusOffset the offset is 2.5.
        float c = Mathf::Clamp01(t);
        offsetBonus = Vector3(offsetFrom + (offsetTo - offsetFrom) * c, 0, 0);
        SetFov(Mathf::Lerp(fovFrom, fovTo, t));
    }, {}));
}

void CameraRig::StartFovAnimation(float from, float to, float rate) {
    if (fovAnimation_) StopRoutine(fovAnimation_);
    fovAnimation_ = StartRoutine(
        Animate(fovAnimationTimer, rate, [this, from, to](float t) { SetFov(Mathf::Lerp(from, to, t)); }, {}));
}

// Position and rotation take separate factors because the roulette views ease them on different
// curves. The clamp holds the position on the segment even where a curve overshoots.
void CameraRig::Blend(Vector3 a, Quaternion ar, Vector3 b, Quaternion br, float sPosition, float sRotation) {
    offsetPosition = a + (b - a) * Mathf::Clamp01(sPosition);
    offsetRotation = Quaternion::Lerp(ar, br, sRotation);
}

void CameraRig::SetFov(float fov) {
    if (cam) cam->fieldOfView = fov;
}

// The timer is held by reference across frames, so callers must pass a member and not a local. The
// callbacks are taken by value and so live as long as the routine.
Routine CameraRig::Animate(float& timer, float rate, std::function<void(float)> apply, std::function<void()> onEnd) {
    timer = 0;
    while (timer < 1) {
        // Time is added before the callback, so the last call gets 1 or a little more, for example
        // 0.99 + 0.02 = 1.01, and the end view is reached.
        timer += Time::deltaTime * rate;
        apply(timer);
        co_await Wait::Frames{1};
    }
    // Runs one frame after the last step; a routine stopped early never gets here.
    if (onEnd) onEnd();
}
