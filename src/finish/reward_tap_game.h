#pragma once
// What the two reward games of the finish screen share: taps against an allowance and a clock,
// haptic bumps, a power that follows its target and charges the car's boost and the engine sound,
// and the launch with the engine sound's rev-up and fall-off after it. Never created itself:
// MuliplierTouch and TouchToGo sit on their windows of the finish screen for the whole run.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/routine.h"

template <class T>
class Fields;
class Button;
class FinishUI;
class PlayerController;

class RewardTapGame : public Component {
public:
    FinishUI* finishUI = nullptr;
    PlayerController* playerController = nullptr;
    GameObject* engineSound = nullptr;  // EngineSound of the player's car
    float power = 0;
    Curve powerFalingCurve;
    Curve hardPowerMultiplierCurve;
    Curve hardPowerRotateCurve;
    Curve boostFalingPowerCurve;
    Button* tapButton = nullptr;
    float newPower = 0;
    float speedFaling = 3;
    float rotate = 0;
    float addRotate = 0;
    float timerAddRotate = 0;
    bool init = false;
    int32_t currentTouchCount = 0;
    int32_t touchCount = 0;
    float timerForMiniGame = 0;
    float timeForBump = 0;
    float timerGoToMaxPower = 0;
    float timerFalingPower = 0;

    static constexpr float kFirstBump = 0.6f, kBumpPeriod = 0.25f;

    static void Describe(Fields<RewardTapGame>& f);

    void Start() override;
    void Update() override;

    void Tap();

    // Writes the engine sound's power, and its pitch when given, through its registered fields.
    static void SetEngineSound(GameObject* engineSound, float power, float pitch = -1);

protected:
    // Starts a game with this tap allowance and clock, the power at rest.
    void Arm(int32_t taps, float seconds);

    // The target power after a frame of dt.
    virtual float NextPower(float dt) const = 0;
    // What a counted tap adds.
    virtual void OnTap() {}
    // What the power shows on screen each frame.
    virtual void ShowPower(float /*dt*/) {}
    // The taps end the game.
    virtual bool TapsDone() const = 0;
    // The power the car is launched with.
    virtual float LaunchPower() const = 0;
    // The screen's turn once the car is launched.
    virtual void AfterLaunch() = 0;

private:
    // One second revving from the launch power to full with the pitch rising by a fifth, then
    // five seconds following the fall-off curve.
    Routine EngineSoundAfterLaunch(float startPower);
};
