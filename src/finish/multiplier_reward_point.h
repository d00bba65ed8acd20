#pragma once
// One reward point of the needle run-out: the first time the player's car passes it, it sets the
// level's base reward to its amount, bursts and plays the reward sound. Placed in a row along the
// run-out of needle levels (template finish/RewardPoint); lives with the level and acts once.

#include <cstdint>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Collider;
class ParticleSystem;

class MultiplierRewardPoint : public Component {
public:
    int32_t reward = 20;
    bool active = true;
    ParticleSystem* ps = nullptr;

    static void Describe(Fields<MultiplierRewardPoint>& f);

    void OnTriggerEnter(Collider* other) override;
};
