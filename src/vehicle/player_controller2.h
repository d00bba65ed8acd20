#pragma once

#include "platform/scene/field_registry.h"
#include "vehicle/player_rig.h"

// The simpler variant of the player's vehicle rig: the same torque, grip, drag,
// depth, swamp and boost, without asphalt, ground probe, stuck detection,
// steering or speed limit, always pushed along the track. Sits on the root of a
// vehicle rig in place of PlayerController and lives as long as it.
class PlayerController2 : public PlayerRig {
public:
    PlayerController2();
    static void Describe(Fields<PlayerController2>& f);

    void SetPower(float accelerationPower);
    void SwampInput();
    void DeepHillInput(bool useWater);

    // The visual wheel's child that carries its mud effect on this rig.
    static constexpr int MudEffectChild = 5;

protected:
    bool StepRuns() override { return init; }
    // Every deep-hill zone sinks the wheels to the deep window, water or not.
    bool WaterWindow() const override { return false; }
    void PushAlongTrack() override;
    float DeepWaterLevel() const override;
    void SetColorByBiom(int biomID) override;
};
