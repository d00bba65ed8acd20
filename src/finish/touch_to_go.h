#pragma once
// The roulette's launch: the engine revs by itself while the player is asked for one tap (at most
// 30 seconds), then the car is launched at full power onto the roulette and the camera follows it.
// On the roulette window of the finish screen in the main scene; the finish screen arms it with Init
// after every won roulette level, and it lives for the whole run. It keeps the needle game's fields;
// the roulette has no needle to drive.

#include "finish/reward_tap_game.h"

template <class T>
class Fields;
class CameraSoftMove;

class TouchToGo : public RewardTapGame {
public:
    CameraSoftMove* cameraSoftMove = nullptr;

    static constexpr float kSeconds = 30;
    static constexpr float kMaxRevPower = 0.7f;

    static void Describe(Fields<TouchToGo>& f);

    void Init();

protected:
    float NextPower(float dt) const override;
    // One tap.
    bool TapsDone() const override { return currentTouchCount >= touchCount; }
    float LaunchPower() const override { return 1; }
    void AfterLaunch() override;
};
