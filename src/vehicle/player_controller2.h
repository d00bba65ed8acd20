#pragma once

#include <array>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/physics/wheel_friction_curve.h"
#include "platform/render/material.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"

class LevelDeepSystem;
class PaintBrush;
class PaintableTexture;
class ParticleSpraySystem;
class ParticleSystem;
class PlayerSkin;
class Rigidbody;
class WheelCollider;

// The simpler variant of the player's vehicle rig: the same torque, grip, drag,
// depth, swamp and boost, without asphalt, ground probe, stuck detection,
// steering or speed limit, always pushed along the track. Sits on the root of a
// vehicle rig in place of PlayerController and lives as long as it.
class PlayerController2 : public Component {
public:
    Curve pushForwardWheelsHeight;
    Curve pushRearWheelsHeight;
    Curve forwardWheelAddingVibration;
    Curve addingVibrationWithPower;
    GameObject* carBody = nullptr;
    Curve stickinessForDrag;
    Curve suspensionDistanceCurve;
    ParticleSpraySystem* particleSpraySystem = nullptr;
    Curve torqueCurveByPower;
    Curve offroadPowerCurve;
    Curve boostPowerCurve;
    PaintableTexture* bodyPaint = nullptr;
    PlayerSkin* playerSkin = nullptr;
    std::shared_ptr<Material> wheelMaterial;
    std::shared_ptr<Material> waterSplashBig;
    std::shared_ptr<Material> waterSplashChild;
    std::shared_ptr<Material> waterSplashCollision;
    std::shared_ptr<Material> wheelSplash;
    std::shared_ptr<Material> mudSplash;
    PaintBrush* paintSphere1 = nullptr;
    PaintBrush* paintSphere2 = nullptr;
    PaintBrush* paintSphere3 = nullptr;
    Weak<LevelDeepSystem> levelDeepSystem;  // lives in the level scene, which unloads before the reset
    Rigidbody* rb = nullptr;
    bool boost = false;
    std::array<WheelCollider*, 4> wheels{};
    std::array<GameObject*, 4> wheelsObj{};
    bool init = false;
    bool startGame = false;
    float maxTorque = 0;
    float power = 0;
    std::array<float, 4> persentDeepWheel{};
    float dragCarCalculate = 0;
    float timerBoost = 0;
    float timerAddBoostPower = 0;
    float boostPower = 0;
    std::array<WheelFrictionCurve, 4> wfc{};
    std::array<float, 4> fullStiffness{};
    bool offRoad = false;
    Vector3 startPosition;
    Quaternion startRotation;
    bool isSwampState = false;
    float swampTimer = 0;
    float addingDragSwamp = 0;
    std::array<ParticleSystem*, 4> wheelsMud{};
    bool neutral = false;
    bool deepHill = false;
    bool deepHilluseWater = false;
    bool updateBodyUpgradeable = false;
    float currentLerp = 0;
    float lerpForw = 0;
    float lerpRear = 0;
    float timerForAddingVibration = 0;
    float addingPower = 0;

    static void Describe(Fields<PlayerController2>& f);

    void Init(LevelDeepSystem* newLevelDeepSystem, int biomID);
    void StartGame();
    void NeutralOff();
    void StopGame();
    void SetPower(float accelerationPower);
    void SetPowerPreBoost(float newBoostPower);
    void PlayBoost(float multiplierPower);
    void SetDrag();
    void SwampInput();
    void SwampOutput();
    void DeepHillInput(bool useWater);
    void DeepHillOutput();
    void ResetPosition();
    void ResetDeep();
    void OnOffDirtWithWheels(bool active);
    const std::array<GameObject*, 4>& GetWheelsObj() const { return wheelsObj; }
    void StopBreakingBody();
    void ActivateBodyDestroyableFinish();

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // The visual wheel's child that carries its mud effect on this rig.
    static constexpr int MudEffectChild = 5;

private:
    void SetColorByBiom(int biomID);
    void MovePushPower(float movePower);
    void ApplySwampDrag(float dt);
    Routine BoostRoutine();
    Routine SettleRoutine();
};
