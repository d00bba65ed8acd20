#pragma once

#include <array>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/engine/weak.h"
#include "platform/physics/wheel_friction_curve.h"
#include "platform/render/material.h"
#include "platform/render/render_field_codecs.h"
#include "platform/render/texture.h"
#include "platform/scene/field_registry.h"

class Animation;
class LevelDeepSystem;
class PaintBrush;
class PaintableTexture;
class ParticleSpraySystem;
class ParticleSystem;
class PlayerSkin;
class Rigidbody;
class WheelCollider;
class WheelsMorph;

// The player's vehicle rig: turns the throttle's power into wheel torque, grip,
// drag and suspension, measures how deep the wheels sink, reacts to the terrain
// zones, runs the finish boost and ends the race when the car falls or loses the
// ground. Sits on the root of the vehicle rig template for the whole run.
class PlayerController : public Component {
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
    std::shared_ptr<Texture> mudLavaTexture;
    PaintBrush* paintSphere1 = nullptr;
    PaintBrush* paintSphere2 = nullptr;
    PaintBrush* paintSphere3 = nullptr;
    Curve pulseCurve;
    Animation* refreshButton = nullptr;
    float maxSpeed = 100000;
    Weak<LevelDeepSystem> levelDeepSystem;  // lives in the level scene, which unloads before the reset
    Rigidbody* rb = nullptr;
    bool boost = false;
    // 0 and 1 the front pair, 2 and 3 the rear pair.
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
    bool levelIsAsphalt = false;
    bool levelIsFreeMove = false;
    bool deepHill = false;
    bool deepHilluseWater = false;
    float waterLevel = 0;
    static inline float positionX = 0;
    static inline bool isGrounded = false;
    bool move = true;
    float rotateWheelRule = 0;
    float timerStuck = 0;
    float previousPositionByX = 0;
    int counterStuck = 0;
    WheelsMorph* wheelsMorph = nullptr;
    bool updateBodyUpgradeable = false;
    int _noLayerMask = -1;
    float timerIsGround = 0;
    float timerPulse = 0;
    float currentLerp = 0;
    float lerpForw = 0;
    float lerpRear = 0;
    float timerForAddingVibration = 0;
    float addingPower = 0;

    static void Describe(Fields<PlayerController>& f);

    void Init(LevelDeepSystem* newLevelDeepSystem, int biomID);
    void StartGame();
    void NeutralOff();
    void StopGame();
    void DontMove();
    void SetPower(float accelerationPower, float maxSpeedLemit);
    void SetPowerPreBoost(float newBoostPower);
    void PlayBoost(float multiplierPower);
    void Pulse(float pulsePower);
    void SetRuleAngle(float angleRule);
    void SetDrag();
    void SetAsphaltLevelParameter(bool isAsphalt);
    void SetFreeLevelParameter(bool isFree);
    void SwampInput(bool isLava);
    void SwampOutput();
    void DeepHillInput(bool useWater, float newWaterLevel);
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

    // The depth windows (bottom, top) of the wheel height percentage.
    static constexpr float FirmWindowBottom = -1.6f, FirmWindowTop = 0.4f;
    static constexpr float WaterWindowBottom = -3.75f, WaterWindowTop = -1.75f;
    static constexpr float DeepWindowBottom = -5, DeepWindowTop = -3;
    // Seconds without ground under the car that lose the race.
    static constexpr float MaxSecondsWithoutGround = 3;
    // Reset for each test run and each new process.
    static void ResetStatics();

    // The rules of the driving model that the opponent's rig (BotController) shares with this one.
    // Wheel height percentage of a visual wheel at world height wheelY in the depth window.
    static float WheelHeightPercent(float wheelY, float bottom, float top);
    // Forward-friction stiffness of a wheel at that percentage under the power.
    static float ForwardStiffness(float persentDeep, float power, bool boost);
    // offRoad = some wheel stands on "Hill" or "Tire"; returns whether some wheel stands on "Deep".
    static bool ReadSurface(const std::array<WheelCollider*, 4>& wheels, bool& offRoad);
    // The dirt brushes' colour of a biome id; null outside the biome table.
    static const Color* DirtColor(int biomID);
    // The four wheels under `rig` in hierarchy order, each one's visual wheel (first child), its
    // mud effect (child mudChild of the visual wheel) and a copy of its forward friction.
    // False, with an error line for `who`, when the rig is not built that way.
    static bool CollectWheels(GameObject* rig, int mudChild, std::array<WheelCollider*, 4>& wheels,
                              std::array<GameObject*, 4>& wheelsObj, std::array<ParticleSystem*, 4>& wheelsMud,
                              std::array<WheelFrictionCurve, 4>& wfc, const char* who);
    // The motor torque on all four wheels; each visual wheel follows its wheel's pose.
    static void DriveWheels(const std::array<WheelCollider*, 4>& wheels, const std::array<GameObject*, 4>& wheelsObj,
                            float torque);
    // The suspension push and shake of any rig that carries this one's fields of that name.
    template <class Rig>
    static void PushAndShake(Rig& rig, float movePower, float dt);
    // The finish boost's sequence, once boostPower is set, on any such rig.
    template <class Rig>
    static Routine BoostSequence(Rig& rig);

private:
    void SetColorByBiom(int biomID);
    void MovePushPower(float movePower);
    void CheckAsphaltGround();
    void ProbeGround(float dt);
    void CheckStuck();
    void ApplySwampDrag(float dt);
    void PlayRefresh(const char* clip);
    void LoseRace();
    Routine GroundedAfterSecond();
    Routine BoostRoutine();
    Routine PulseRoutine(float pulsePower);
    Routine SettleRoutine();
};

template <class Rig>
void PlayerController::PushAndShake(Rig& rig, float movePower, float dt) {
    float target = movePower;
    rig.addingPower = 1;
    if (rig.neutral) {
        target = Mathf::Clamp(movePower, 0.0f, 0.75f);
        rig.addingPower = 5;
    }
    rig.currentLerp = Mathf::Lerp(rig.currentLerp, target, dt * 2.5f * rig.addingPower);
    rig.lerpForw = rig.pushForwardWheelsHeight.Evaluate(rig.currentLerp);
    rig.lerpRear = rig.pushRearWheelsHeight.Evaluate(rig.currentLerp);
    rig.timerForAddingVibration += dt * 4;
    if (rig.timerForAddingVibration >= 1) rig.timerForAddingVibration -= 1;
    float v = rig.forwardWheelAddingVibration.Evaluate(rig.timerForAddingVibration) *
              rig.addingVibrationWithPower.Evaluate(rig.currentLerp);
    if (rig.carBody) rig.carBody->transform()->SetLocalRotation(Quaternion::Euler(0, v, v));
    // In neutral revving only shakes the body: the car must not creep before the start.
    if (!rig.neutral) {
        rig.wheels[0]->center = {0, rig.lerpForw, 0};
        rig.wheels[1]->center = {0, rig.lerpForw, 0};
        rig.wheels[2]->center = {0, rig.lerpRear, 0};
        rig.wheels[3]->center = {0, rig.lerpRear, 0};
    }
}

template <class Rig>
Routine PlayerController::BoostSequence(Rig& rig) {
    if (rig.rb) {
        rig.rb->drag = 0;
        rig.rb->AddForce(Vector3(150000, 0, 0));
    }
    rig.boost = true;
    if (rig.particleSpraySystem) rig.particleSpraySystem->PlayFireEffect();
    rig.maxTorque = 125000;
    while (rig.timerBoost < 1) {
        rig.timerBoost = Mathf::Clamp01(rig.timerBoost + Time::deltaTime * 0.3f);
        rig.timerAddBoostPower = rig.timerBoost;
        for (int i : {0, 1})
            if (rig.wheels[i]) rig.wheels[i]->center = Vector3::Lerp(rig.wheels[i]->center, {0, -0.4f, 0}, rig.timerBoost);
        rig.power = 2;
        co_await Wait::Frames{1};
    }
    rig.boost = false;
    if (rig.particleSpraySystem) rig.particleSpraySystem->StopFireEffect();
    rig.maxTorque = 5000;
    rig.power = 0;
    rig.timerBoost = 0;
    for (int i : {0, 1})
        if (rig.wheels[i]) rig.wheels[i]->center = Vector3::zero;
}
