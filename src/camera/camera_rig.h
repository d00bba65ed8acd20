#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

class Camera;

// The part both camera rigs share: the follow step trailing the target, the menu, race and
// finish views and their transitions, the height curve, the bonus widening and the angle
// animations. Lives on the main camera (as CameraSoftMove or CameraSoftMove2) as long as its
// scene; level triggers reach it through the main camera.
class CameraRig : public Component {
public:
    float speedFly = 3;
    Weak<GameObject> target;
    Curve softMove;
    Curve softMove1;
    Curve softMove2;
    Vector3 offsetPosition;
    Quaternion offsetRotation;
    Vector3 mainMenuOffsetPosition{12.75f, 3.7f, -13.5f};
    Quaternion mainMenuTransformRotation{0.114f, -0.348f, 0.043f, 0.929f};
    Vector3 gameplayOffsetPosition{13.3f, 4.2f, -11.1f};
    Quaternion gameplayTransformRotation{0.145f, -0.378f, 0.06f, 0.913f};
    Vector3 multiplier1OffsetPosition{-0.5f, 4.1f, -16.25f};
    Quaternion multiplier1TransformRotation{0.122f, 0.026f, -0.003f, 0.992f};
    Vector3 multiplier2OffsetPosition{-12.75f, 4, -11};
    Quaternion multiplier2TransformRotation{0.139f, 0.456f, -0.072f, 0.876f};
    Vector3 newPos;
    Quaternion newRot;
    Camera* cam = nullptr;
    bool levelOffsetCurveCalculate = false;
    Curve levelOffsetCurve;
    Vector3 levelOffset;
    float startLevelOffsetPosotion = 0;
    float endLevelOffsetPosotion = 0;
    float offsetZAsphalt = 0;
    bool useAsphaltCamera = false;
    float gameplayAnimationTimer = 0;
    float multiplierAnimationTimer = 0;
    float returnAnimationTimer = 0;
    Vector3 offsetBonus;
    float addBonusAnimationTimer = 0;
    float subtractBonusAnimationTimer = 0;
    bool changeFov = false;
    float fovAnimationTimer = 0;

    // The angle of view every animation starts from and returns to.
    static constexpr float kDefaultFov = 60;

    static void Describe(Fields<CameraRig>& f);

    // The rig on the main camera, or null (no main camera, or one without a rig).
    static CameraRig* OfMainCamera();

    void Start() override;
    void Update() override;

    void PlayCameraMainMenu();
    void PlayCameraFinish();
    void PlayCameraReturnGameplay();
    void AddBonusOffset();
    void SubtractBonusOffset();
    void SetLevelOffsetCurve(Curve ac, float startPos, float finishPos);
    void SetMaxFOV();
    void ReturnFOV();

protected:
    explicit CameraRig(float returnGameplayRate) : returnGameplayRate_(returnGameplayRate) {}

    // The race view the finish transition leaves from.
    virtual Vector3 RaceViewPosition() const { return gameplayOffsetPosition; }
    virtual Quaternion RaceViewRotation() const { return gameplayTransformRotation; }
    virtual void OnFinishTransitionEnded() {}

    // One view transition at a time: a new one (or the main-menu view) replaces the one
    // running, so a late transition can never pull the camera back to a stale view.
    void StartViewTransition(float& timer, float rate, std::function<void(float)> apply,
                             std::function<void()> onEnd = {});
    void StopViewTransition();
    // Widening and narrowing share one slot too; the angle animations have their own.
    void StartWidening(float& timer, float offsetFrom, float offsetTo, float fovFrom, float fovTo);
    // offsetPosition and offsetRotation on the segment from view A to view B.
    void Blend(Vector3 a, Quaternion ar, Vector3 b, Quaternion br, float sPosition, float sRotation);
    void SetFov(float fov);

private:
    Routine Animate(float& timer, float rate, std::function<void(float)> apply, std::function<void()> onEnd);
    void StartFovAnimation(float from, float to, float rate);
    void FollowStep();

    float returnGameplayRate_;
    RoutineId viewTransition_;
    RoutineId widening_;
    RoutineId fovAnimation_;
};
