#pragma once

#include <memory>

#include "platform/engine/curve.h"
#include "platform/render/texture.h"
#include "platform/scene/field_registry.h"
#include "vehicle/player_rig.h"

class Animation;
class WheelsMorph;

// The player's vehicle rig: turns the throttle's power into wheel torque, grip,
// drag and suspension, measures how deep the wheels sink, reacts to the terrain
// zones, runs the finish boost and ends the race when the car falls or loses the
// ground. Sits on the root of the vehicle rig template for the whole run.
// Beside the driving model it has asphalt and free-move levels, a ground probe,
// steering, a speed limit, the lava biome and the restore button.
class PlayerController : public PlayerRig {
public:
    std::shared_ptr<Texture> mudLavaTexture;
    Curve pulseCurve;
    Animation* refreshButton = nullptr;
    float maxSpeed = 100000;
    bool levelIsAsphalt = false;
    bool levelIsFreeMove = false;
    float waterLevel = 0;
    static inline float positionX = 0;
    static inline bool isGrounded = false;
    bool move = true;
    float rotateWheelRule = 0;
    float timerStuck = 0;
    float previousPositionByX = 0;
    int counterStuck = 0;
    WheelsMorph* wheelsMorph = nullptr;
    int _noLayerMask = -1;
    float timerIsGround = 0;
    float timerPulse = 0;

    PlayerController();
    static void Describe(Fields<PlayerController>& f);

    void StartGame() override;
    void StopGame() override;
    void DontMove();
    void SetPower(float accelerationPower, float maxSpeedLemit);
    void Pulse(float pulsePower);
    void SetRuleAngle(float angleRule);
    void SetAsphaltLevelParameter(bool isAsphalt);
    void SetFreeLevelParameter(bool isFree);
    void SwampInput(bool isLava);
    void SwampOutput() override;
    void DeepHillInput(bool useWater, float newWaterLevel);
    void ResetPosition() override;

    void Start() override;

    // Seconds without ground under the car that lose the race.
    static constexpr float MaxSecondsWithoutGround = 3;
    // Reset for each test run and each new process.
    static void ResetStatics();

protected:
    bool StepRuns() override;
    bool WaterWindow() const override;
    void CheckGround(float dt) override;
    void PushAlongTrack() override;
    void LimitSpeed() override;
    float DeepWaterLevel() const override { return waterLevel; }
    void Steer() override;
    void SetColorByBiom(int biomID) override;

private:
    void CheckAsphaltGround();
    void ProbeGround(float dt);
    void CheckStuck();
    void PlayRefresh(const char* clip);
    Routine GroundedAfterSecond();
};
