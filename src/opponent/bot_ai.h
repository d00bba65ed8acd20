#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/scene/field_registry.h"

class BotController;
class EngineSound;

// The opponent's driver: plays back power profiles picked at random, five seconds each, scaled
// by a hardness drawn per race and narrowed by the difficulty mode, smooths the result and hands
// it to the opponent's rig and engine sound every frame. Sits on the opponent's rig beside its
// BotController for the whole run; it never looks at the track or the player.
class BotAI : public Component {
public:
    // Each maps profile time 0..1 (five seconds) to power 0..1; at least nine (index 8 is used).
    std::vector<Curve> states;
    BotController* botController = nullptr;
    GameObject* engineSound = nullptr;  // the object whose EngineSound gets power and masterVolume
    float power = 0;
    float newPower = 0;
    bool playing = false;
    float timer = 0;
    int stateIndex = 0;
    float hardness = 0;
    int mode = 0;

    static void Describe(Fields<BotAI>& f);

    void StartGame();
    void StopGame();
    void SetMode(int newMode);

    void Start() override;
    void Update() override;

    static constexpr float ProfileSeconds = 5;
    static constexpr float HardnessMin = 0.7f, HardnessMax = 1.0f;
    // The profile indices a mode may switch to; empty means every profile.
    static const std::vector<int>& Candidates(int mode);
    // The next profile for a mode among `count` profiles, each candidate equally likely.
    static int ChooseProfile(int mode, int count);

private:
    void SetEngineSound(float EngineSound::*field, float value);
};
