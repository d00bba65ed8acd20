#pragma once

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/physics/wheel_friction_curve.h"
#include "platform/scene/field_registry.h"

class LevelDeepSystem;
class PaintBrush;
class PaintableTexture;
class ParticleSpraySystem;
class ParticleSystem;
class Rigidbody;
class VehicleSkin;
class WheelCollider;

// The driving model every vehicle rig runs: depth of the wheels, drag and grip from it, the
// surfaces under the wheels, swamp drag, suspension push and shake, motor torque, the finish boost
// and the reset to the start pose. Never created itself: PlayerController, PlayerController2 and
// BotController sit on their rigs' roots and add what differs (the hooks below) for the whole run.
class VehicleRig : public Component {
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
    PaintBrush* paintSphere1 = nullptr;
    PaintBrush* paintSphere2 = nullptr;
    PaintBrush* paintSphere3 = nullptr;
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
    float currentLerp = 0;
    float lerpForw = 0;
    float lerpRear = 0;
    float timerForAddingVibration = 0;
    float addingPower = 0;

    static void Describe(Fields<VehicleRig>& f);

    void Init(LevelDeepSystem* newLevelDeepSystem, int biomID);
    virtual void StartGame();
    virtual void NeutralOff();
    virtual void StopGame();
    virtual void SetDrag();
    void SetPowerPreBoost(float newBoostPower);
    void PlayBoost(float multiplierPower);
    virtual void SwampOutput();
    void DeepHillOutput();
    virtual void ResetPosition();
    void ResetDeep();
    void OnOffDirtWithWheels(bool active);
    const std::array<GameObject*, 4>& GetWheelsObj() const { return wheelsObj; }
    void StopBreakingBody();
    void ActivateBodyDestroyableFinish();

    void Start() override;
    void FixedUpdate() override;

    // The depth windows (bottom, top) of the wheel height percentage.
    static constexpr float FirmWindowBottom = -1.6f, FirmWindowTop = 0.4f;
    static constexpr float WaterWindowBottom = -3.75f, WaterWindowTop = -1.75f;
    static constexpr float DeepWindowBottom = -5, DeepWindowTop = -3;

    // Wheel height percentage of a visual wheel at world height wheelY in the depth window.
    static float WheelHeightPercent(float wheelY, float bottom, float top);
    // Forward-friction stiffness of a wheel at that percentage under the power.
    static float ForwardStiffness(float persentDeep, float power, bool boost);
    // offRoad = some wheel stands on "Hill" or "Tire"; returns whether some wheel stands on "Deep".
    static bool ReadSurface(const std::array<WheelCollider*, 4>& wheels, bool& offRoad);
    // The six material colours of a biome, then its dirt brushes' colour.
    struct BiomeColors {
        Color wheel, splashBig, splashChild, splashCollision, wheelSplash, mud, dirt;
    };
    static constexpr int LavaBiome = 3;
    // The colours of a biome id; null outside the biome table.
    static const BiomeColors* ColorsOf(int biomID);
    // The dirt brushes' colour of a biome id; null outside the biome table.
    static const Color* DirtColor(int biomID);

protected:
    // What a rig fixes once for its life: its name and what it calls itself in error lines, the
    // visual wheel's child that carries the mud effect, and the swamp's extra drag per unsunk
    // fraction while the car sinks (the first two seconds) and, where it has one, once it has sunk.
    struct Build {
        const char* who;
        const char* body;
        int mudEffectChild;
        float swampSinkingDrag;
        bool swampDragWhenSunk;
    };
    explicit VehicleRig(const Build& build) : build_(build) {}

    void PaintDirtBrushes(const Color& dirt);

    // power = accelerationPower, with the mud floor's rise, the exhaust smoke and the off-road push.
    void ApplyPower(float accelerationPower);
    // isSwampState on, its timer from zero and the front mud effects playing.
    void EnterSwamp();
    // A push along the track of pulsePower following curve over a progress 0..1 that timer counts
    // up at rate times the frame time.
    Routine PulseSequence(float pulsePower, const Curve& curve, float& timer, float rate, float force);

    // The hooks of the physics step and the reset, each where a rig differs from the others.
    // The step runs at all (and publishes what the rig publishes).
    virtual bool StepRuns() = 0;
    // In a deep-hill zone with water the water window holds; otherwise the deep one.
    virtual bool WaterWindow() const { return deepHilluseWater; }
    // Checks of the ground under the car, after the depth is measured.
    virtual void CheckGround(float /*dt*/) {}
    // How much of the track's drag the rig feels.
    virtual float TrackDragFactor() const { return 1; }
    // The rig's own push beside the boost.
    virtual void PushAlongTrack() {}
    virtual void LimitSpeed() {}
    // The surface level the splash sees in a deep-hill zone with water.
    virtual float DeepWaterLevel() const = 0;
    // The front pair's steer angle, set before the motor turns the wheels.
    virtual void Steer() {}
    // World Y below -1 outside a deep-hill zone.
    virtual void Fall() = 0;
    virtual void SetColorByBiom(int biomID) = 0;
    // The boost's force scale for a reward game's power.
    virtual float BoostPowerFor(float multiplierPower) const;
    // The slowdown after a reset.
    virtual void Settle();
    virtual VehicleSkin* Skin() const = 0;

private:
    bool CollectWheels();
    void MeasureDepth();
    void ManageDrag();
    void SetGrip();
    void ApplySwampDrag(float dt);
    void PushAndShake(float movePower, float dt);
    void DriveWheels(float torque);
    Routine BoostSequence();
    Routine SettleRoutine();

    Build build_;
};
