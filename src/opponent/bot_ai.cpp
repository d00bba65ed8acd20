/*
 * Produces the opponent's throttle from power curves. While playing, Update samples the current
 * curve into newPower and changes curves when the time is up. Smoothing and the hand-over to
 * BotController and the engine sound run in every frame, playing or not, so after StopGame the
 * power glides to 0 rather than dropping.
 */
#include "opponent/bot_ai.h"

#include <string>

#include "audio/engine_sound.h"
#include "opponent/bot_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace {

// Candidate profile indices by difficulty mode 0..5; mode 0 (and any other) draws from all.
const std::vector<int> kCandidatesByMode[] = {
    {}, {1, 3, 4, 5, 6, 7, 8}, {1, 3, 5, 6}, {1, 3, 6}, {1, 3, 6}, {1, 3, 6},
};
const std::vector<int> kEveryProfile;
constexpr float kSmoothing = 10;
constexpr float kPlayingVolume = 0.5f;
constexpr float kSpeedLimit = 100000;

}  // namespace

void BotAI::Describe(Fields<BotAI>& f) {
    f("states", &BotAI::states);
    f("botController", &BotAI::botController);
    f("engineSound", &BotAI::engineSound);
    f("power", &BotAI::power);
    f("newPower", &BotAI::newPower);
    f("playing", &BotAI::playing);
    f("timer", &BotAI::timer);
    f("stateIndex", &BotAI::stateIndex);
    f("hardness", &BotAI::hardness);
    f("mode", &BotAI::mode);
    f.Method("StartGame", &BotAI::StartGame);
    f.Method("StopGame", &BotAI::StopGame);
    f.Method("SetMode", &BotAI::SetMode);
}

const std::vector<int>& BotAI::Candidates(int mode) {
    if (mode < 0 || mode >= static_cast<int>(std::size(kCandidatesByMode))) return kEveryProfile;
    return kCandidatesByMode[mode];
}

int BotAI::ChooseProfile(int mode, int count) {
    const std::vector<int>& candidates = Candidates(mode);
    // An empty list stands for all profiles. Both draws rely on the integer Range leaving out its
    // upper bound, or the index could run past the end.
    if (candidates.empty()) return Random::Range(0, count);
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

void BotAI::Start() {
    // The first profile is drawn from all of them whatever the mode, which has its say only at the
    // next switch.
    stateIndex = Random::Range(0, static_cast<int>(states.size()));
    SetEngineSound(&EngineSound::masterVolume, 0);
}

// The timer and profile are left as they are, so a new race picks up the curve where the last one
// stopped.
void BotAI::StartGame() {
    playing = true;
    hardness = Random::Range(HardnessMin, HardnessMax);
    SetEngineSound(&EngineSound::masterVolume, kPlayingVolume);
}

void BotAI::StopGame() {
    playing = false;
    newPower = 0;
    SetEngineSound(&EngineSound::masterVolume, 0);
}

void BotAI::SetMode(int newMode) { mode = newMode; }

void BotAI::Update() {
    const float dt = Time::deltaTime;
    if (playing) {
        // At 2.5 seconds the curve is read at 0.5; a value of 0.8 there with hardness 0.75 gives a
        // newPower of 0.6.
        timer += dt;
        // A profile the mode leaves out (or too few profiles) plays nothing rather than reading past the end.
        if (stateIndex >= 0 && stateIndex < static_cast<int>(states.size()))
            newPower = states[static_cast<size_t>(stateIndex)].Evaluate(timer / ProfileSeconds) * hardness;
        else
            newPower = 0;
        if (timer >= ProfileSeconds) {
            timer = 0;
            stateIndex = ChooseProfile(mode, static_cast<int>(states.size()));
        }
    }
    // A frame of 0.02 seconds closes a fifth of the gap, which rounds off the jump between two
    // profiles.
    power = Mathf::Lerp(power, newPower, dt * kSmoothing);
    SetEngineSound(&EngineSound::power, power);
    if (botController) botController->SetPower(power, kSpeedLimit);
}

void BotAI::SetEngineSound(float EngineSound::*field, float value) {
    if (EngineSound* sound = engineSound ? engineSound->GetComponent<EngineSound>() : nullptr) sound->*field = value;
}
