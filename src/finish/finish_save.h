#pragma once
// The fallback behind the stop detector: when the player's car rolls in without having come to rest,
// it opens the level-complete window 4 seconds later with a reward of 5, unless a reward game has set
// a reward by then. Placed in level scenes on a trigger volume; lives with the level, fires once.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/scene/field_registry.h"

class Collider;

class FinishSave : public Component {
public:
    bool active = false;

    static constexpr float WaitSeconds = 4;
    static constexpr int32_t FallbackReward = 5;

    static void Describe(Fields<FinishSave>& f);

    void Start() override;
    // Armed once a race has run with this level loaded: the level comes in while the menu returns,
    // with the last race's car, still counting as the winner, perhaps standing in this volume.
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    bool raceSeen_ = false;
    Routine ShowFinalWindowLater();
};
