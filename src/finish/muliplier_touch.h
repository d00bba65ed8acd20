#pragma once
// The needle reward game: each tap raises a power that keeps falling back, a needle swings with it,
// and after the tap allowance or 3.5 seconds the car is launched down the run-out with a boost of
// that power. On the needle window of the finish screen in the main scene; the finish screen arms
// it with Init after every won needle level, and it lives for the whole run.

#include <cstdint>

#include "finish/reward_tap_game.h"

template <class T>
class Fields;
class Transform;

class MuliplierTouch : public RewardTapGame {
public:
    Transform* arrow = nullptr;
    Transform* arrowShadow = nullptr;

    static constexpr int32_t kTouchCountMin = 7, kTouchCountMax = 10;
    static constexpr float kSeconds = 3.5f;
    static constexpr float kPowerPerTap = 0.3f;

    static void Describe(Fields<MuliplierTouch>& f);

    void Init();

    // The needle's angle in degrees for a power: 50 at rest, -50 at full power.
    static float NeedleAngle(float power) { return 50 - 100 * power; }

protected:
    float NextPower(float dt) const override;
    void OnTap() override { newPower += kPowerPerTap; }
    void ShowPower(float dt) override;
    // The allowance plus one tap.
    bool TapsDone() const override { return currentTouchCount > touchCount; }
    float LaunchPower() const override { return power; }
    void AfterLaunch() override;
};
