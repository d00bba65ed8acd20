/*
 * Runs a timed tapping game as a fixed frame loop whose variable steps are virtual. Arm must come
 * first, as Update does nothing until it sets `init`; taps only move the target newPower, and
 * Update lets power follow it and passes it to the car and the engine sound. When the taps or the
 * clock run out, Update launches the car once, and a routine takes over the engine sound.
 */
#include "finish/reward_tap_game.h"

#include <algorithm>

#include "audio/engine_sound.h"
#include "finish/finish_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/services/haptics.h"
#include "platform/ui/button.h"
#include "vehicle/player_controller.h"

void RewardTapGame::Describe(Fields<RewardTapGame>& f) {
    f("finishUI", &RewardTapGame::finishUI);
    f("playerController", &RewardTapGame::playerController);
    f("engineSound", &RewardTapGame::engineSound);
    f("power", &RewardTapGame::power);
    f("powerFalingCurve", &RewardTapGame::powerFalingCurve);
    f("hardPowerMultiplierCurve", &RewardTapGame::hardPowerMultiplierCurve);
    f("hardPowerRotateCurve", &RewardTapGame::hardPowerRotateCurve);
    f("boostFalingPowerCurve", &RewardTapGame::boostFalingPowerCurve);
    f("tapButton", &RewardTapGame::tapButton);
    f("newPower", &RewardTapGame::newPower);
    f("speedFaling", &RewardTapGame::speedFaling);
    f("rotate", &RewardTapGame::rotate);
    f("addRotate", &RewardTapGame::addRotate);
    f("timerAddRotate", &RewardTapGame::timerAddRotate);
    f("init", &RewardTapGame::init);
    f("currentTouchCount", &RewardTapGame::currentTouchCount);
    f("touchCount", &RewardTapGame::touchCount);
    f("timerForMiniGame", &RewardTapGame::timerForMiniGame);
    f("timeForBump", &RewardTapGame::timeForBump);
    f("timerGoToMaxPower", &RewardTapGame::timerGoToMaxPower);
    f("timerFalingPower", &RewardTapGame::timerFalingPower);
    f.Method("Tap", &RewardTapGame::Tap);
}

void RewardTapGame::Start() {
    if (tapButton) tapButton->AddListener([this] { Tap(); });
}

void RewardTapGame::Arm(int32_t taps, float seconds) {
    init = true;
    currentTouchCount = 0;
    touchCount = taps;
    timerForMiniGame = seconds;
    timeForBump = kFirstBump;
    // Each game starts with the power at rest, not where the last launch left it.
    newPower = 0;
    power = 0;
}

// With an allowance of 7 the eighth tap still counts and the ninth does not. The needle game
// relies on this, since it ends only when the count exceeds the allowance.
void RewardTapGame::Tap() {
    // Taps beyond the allowance are ignored.
    if (currentTouchCount > touchCount) return;
    currentTouchCount += 1;
    OnTap();
}

void RewardTapGame::Update() {
    if (!init) return;
    const float dt = Time::deltaTime;
    timerForMiniGame -= dt;
    timeForBump -= dt;
    if (timeForBump <= 0) {
        // Set afresh rather than added to, so a long frame gives one bump and not a burst of
        // missed ones.
        timeForBump = kBumpPeriod;
        Haptics::Selection();
    }
    newPower = NextPower(dt);
    // Closes dt x 10 of the gap: at dt 0.02, power 0 with target 0.5 moves to 0.1. The cap at 1
    // stops frames longer than 0.1 seconds from overshooting.
    power = power + (newPower - power) * std::min(1.0f, dt * 10);
    ShowPower(dt);

    if (playerController) playerController->SetPowerPreBoost(power);
    SetEngineSound(engineSound, power);

    if (TapsDone() || timerForMiniGame <= 0) {
        // Cleared before the launch, so the next frame returns early and the car is boosted once
        // per Arm.
        init = false;
        power = LaunchPower();
        if (playerController) playerController->PlayBoost(power);
        AfterLaunch();
        StartRoutine(EngineSoundAfterLaunch(power));
    }
}

Routine RewardTapGame::EngineSoundAfterLaunch(float startPower) {
    // Each launch revs from the start: the timers are re-armed here, not left at their end.
    timerGoToMaxPower = 0;
    timerFalingPower = 0;
    while (timerGoToMaxPower < 1) {
        timerGoToMaxPower = std::min(1.0f, timerGoToMaxPower + Time::deltaTime);
        // From a launch power of 0.6, half a second in gives 0.6 + 0.4 x 0.5 = 0.8, with the pitch
        // at 1.1.
        power = std::min(1.0f, startPower + (1 - startPower) * timerGoToMaxPower);
        SetEngineSound(engineSound, power, 1 + 0.2f * timerGoToMaxPower);
        co_await Wait::Frames{1};
    }
    while (timerFalingPower < 1) {
        timerFalingPower = std::min(1.0f, timerFalingPower + Time::deltaTime * 0.2f);
        power = boostFalingPowerCurve.Evaluate(timerFalingPower);
        SetEngineSound(engineSound, power, 1 + 0.2f * power);
        co_await Wait::Frames{1};
    }
}

void RewardTapGame::SetEngineSound(GameObject* engineSound, float power, float pitch) {
    EngineSound* sound = engineSound ? engineSound->GetComponent<EngineSound>() : nullptr;
    if (!sound) return;
    sound->power = power;
    // The default of -1 leaves the pitch as it was, which is how Update calls it while the power
    // charges.
    if (pitch >= 0) sound->masterPitch = pitch;
}
