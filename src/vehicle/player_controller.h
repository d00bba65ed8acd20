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
