#pragma once
// The needle reward game: each tap raises a power that keeps falling back, a needle swings with it,
// and after the tap allowance or 3.5 seconds the car is launched down the run-out with a boost of
// that power. On the needle window of the finish screen in the main scene; the finish screen arms
// it with Init after every won needle level, and it lives for the whole run.

#include <algorithm>
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"

template <class T>
class Fields;
class Button;
class FinishUI;
class PlayerController;
class Transform;

class MuliplierTouch : public Component {
public:
    Transform* arrow = nullptr;
    Transform* arrowShadow = nullptr;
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

    static constexpr int32_t kTouchCountMin = 7, kTouchCountMax = 10;
    static constexpr float kSeconds = 3.5f;
    static constexpr float kPowerPerTap = 0.3f;
    static constexpr float kFirstBump = 0.6f, kBumpPeriod = 0.25f;

    static void Describe(Fields<MuliplierTouch>& f);

    void Start() override;
    void Update() override;

    void Init();
    void Tap();

    // The needle's angle in degrees for a power: 50 at rest, -50 at full power.
    static float NeedleAngle(float power) { return 50 - 100 * power; }
    // Writes the engine sound's power, and its pitch when given, through its registered fields.
    static void SetEngineSound(GameObject* engineSound, float power, float pitch = -1);
};

// The engine sound after a launch, for both reward games: one second revving from the launch power
// to full with the pitch rising by a fifth, then five seconds following the fall-off curve.
template <class Game>
Routine EngineSoundAfterLaunchOf(Game& game, float startPower) {
    // Each launch revs from the start: the timers are re-armed here, not left at their end.
    game.timerGoToMaxPower = 0;
    game.timerFalingPower = 0;
    while (game.timerGoToMaxPower < 1) {
        game.timerGoToMaxPower = std::min(1.0f, game.timerGoToMaxPower + Time::deltaTime);
        game.power = std::min(1.0f, startPower + (1 - startPower) * game.timerGoToMaxPower);
        MuliplierTouch::SetEngineSound(game.engineSound, game.power, 1 + 0.2f * game.timerGoToMaxPower);
        co_await Wait::Frames{1};
    }
    while (game.timerFalingPower < 1) {
        game.timerFalingPower = std::min(1.0f, game.timerFalingPower + Time::deltaTime * 0.2f);
        game.power = game.boostFalingPowerCurve.Evaluate(game.timerFalingPower);
        MuliplierTouch::SetEngineSound(game.engineSound, game.power, 1 + 0.2f * game.power);
        co_await Wait::Frames{1};
    }
}
