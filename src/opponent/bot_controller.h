#pragma once

#include "platform/engine/curve.h"
#include "platform/scene/field_registry.h"
#include "vehicle/vehicle_rig.h"

class BotAI;
class BotSkin;

// The computer opponent's vehicle rig: the player's driving model (depth, drag, grip, swamp,
// pushes and shake, boost and pulse) driven by BotAI's power instead of a finger, its drag lowered
// by the difficulty mode. Sits on the root of the opponent's rig template in the main scene for
// the whole run; initialised by the level connector only on levels raced against it.
class BotController : public VehicleRig {
public:
    BotSkin* botSkin = nullptr;
    Curve pulseCurve;
    float maxSpeed = 100000;
    float waterLevel = 0;
    static inline float positionX = 0;
    BotAI* botAI = nullptr;
    int mode = 0;
    float timerPulse = 0;

    BotController();
    static void Describe(Fields<BotController>& f);

    void StartGame() override;
    virtual void SetMode(int newMode);
    void SetPower(float accelerationPower, float maxSpeedLemit);
    void StopGame() override;
    void SwampInput(bool isLava);
    void DeepHillInput(bool useWater, float newWaterLevel);
    void Pulse(float pulsePower);

    // How much of the track's drag the opponent feels in a difficulty mode.
    static float DragFactor(int mode);
    // Reset for each test run and each new process.
    static void ResetStatics();

protected:
    bool StepRuns() override;
    float TrackDragFactor() const override { return DragFactor(mode); }
    void LimitSpeed() override;
    float DeepWaterLevel() const override { return waterLevel; }
    void Fall() override;
    void SetColorByBiom(int biomID) override;
    void Settle() override;
    VehicleSkin* Skin() const override;

private:
    Routine SettleRoutine();
};
