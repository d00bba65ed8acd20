#pragma once
// A reward point of the needle run-out that pays by the race's pickups: the first time the player's
// car passes it, the base reward becomes multy x (coins picked up x 10). Placed on the run-out like
// the plain points (template finish/RewardPointMulty); lives with the level and acts once.

#include <cstdint>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Collider;
class ParticleSystem;

class MultiplierRewardPointMulty : public Component {
public:
    float multy = 1;
    bool active = true;
    ParticleSystem* ps = nullptr;

    static constexpr int32_t kCoinsPerPickup = 10;

    static void Describe(Fields<MultiplierRewardPointMulty>& f);

    // multy x (pickups x 10), truncated toward zero.
    static int32_t Amount(float multy, int32_t pickups);

    void OnTriggerEnter(Collider* other) override;
};
