#pragma once
// The roulette's stop volume: brakes the launched car once it is on the wheel and, when it has come
// to rest, waits 2 seconds, bursts and lets the prize at the bottom decide the finish screen: coins,
// a collection box or the bonus-level offer. Placed over the roulette of roulette levels (template
// finish/Roulette); lives with the level and decides once per load.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

template <class T>
class Fields;
class Collider;
class ParticleSystem;
class Rigidbody;
class RouletteGetPrize;

class FinishListenerRoulette : public Component {
public:
    RouletteGetPrize* rouletteGetPrize = nullptr;
    Rigidbody* rb = nullptr;
    bool active = false;
    ParticleSystem* ps1 = nullptr;
    ParticleSystem* ps2 = nullptr;

    static constexpr float kRestSqrSpeed = 0.5f;
    static constexpr float kRollingDrag = 1, kRestingDrag = 5;
    static constexpr float kPrizeDelay = 2;

    static void Describe(Fields<FinishListenerRoulette>& f);

    void Start() override;
    // Armed once a race has run with this level loaded: the level comes in while the menu returns,
    // with the last race's car, still counting as the winner, perhaps standing in this volume.
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

    // What a prize string gives: the base reward it sets (0 for none), and the finish screen's
    // bonus-level and box requests.
    struct Prize {
        int32_t reward = 0;
        bool isBonusLevel = false;
        bool showBox = false;
    };
    static Prize PrizeOf(const std::string& prize);

private:
    bool raceSeen_ = false;
    Routine PrizeSequence();
};
