#pragma once

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/physics/wheel_friction_curve.h"
#include "platform/scene/field_registry.h"

class BotAI;
class BotSkin;
class LevelDeepSystem;
class PaintBrush;
class PaintableTexture;
class ParticleSpraySystem;
class ParticleSystem;
class Rigidbody;
class WheelCollider;

// The computer opponent's vehicle rig: the player's driving model (depth, drag, grip, swamp,
// pushes and shake, boost and pulse) driven by BotAI's power instead of a finger, its drag lowered
// by the difficulty mode. Sits on the root of the opponent's rig template in the main scene for
// the whole run; initialised by the level connector only on levels raced against it.
class BotController : public Component {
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
    BotSkin* botSkin = nullptr;
    PaintBrush* paintSphere1 = nullptr;
    PaintBrush* paintSphere2 = nullptr;
    PaintBrush* paintSphere3 = nullptr;
    Curve pulseCurve;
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
    bool deepHill = false;
    bool deepHilluseWater = false;
    float waterLevel = 0;
    static inline float positionX = 0;
    BotAI* botAI = nullptr;
    int mode = 0;
    float timerPulse = 0;
    float currentLerp = 0;
    float lerpForw = 0;
    float lerpRear = 0;
    float timerForAddingVibration = 0;
    float addingPower = 0;

    static void Describe(Fields<BotController>& f);

    void Init(LevelDeepSystem* newLevelDeepSystem, int biomID);
    virtual void SetDrag();
    virtual void StartGame();
    virtual void NeutralOff();
    virtual void SetMode(int newMode);
    void SetPower(float accelerationPower, float maxSpeedLemit);
    virtual void StopGame();
    virtual void ResetPosition();
    void SwampInput(bool isLava);
    void SwampOutput();
    void DeepHillInput(bool useWater, float newWaterLevel);
    void DeepHillOutput();
    void StopBreakingBody();
    void ActivateBodyDestroyableFinish();
    void SetPowerPreBoost(float newBoostPower);
    void PlayBoost(float multiplierPower);
    void Pulse(float pulsePower);
    const std::array<GameObject*, 4>& GetWheelsObj() const { return wheelsObj; }

    void Start() override;
    void FixedUpdate() override;

    // How much of the track's drag the opponent feels in a difficulty mode.
    static float DragFactor(int mode);
    // Reset for each test run and each new process.
    static void ResetStatics();

private:
    void SetColorByBiom(int biomID);
    void ApplySwampDrag(float dt);
    Routine SettleRoutine();
    Routine PulseRoutine(float pulsePower);
};
