#pragma once
// A small coin-bonus window: shows its amount, pays it into the coin balance and fades, and pays 5
// coins more the next time. Nothing in the race flow opens it; it sits hidden in the main scene,
// and the currency counters listen to it to count the payment with their sound.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;
class CanvasGroup;
class ParticleSystem;
class Text;

class InterBonusWindow : public Component {
public:
    CanvasGroup* cg = nullptr;
    ParticleSystem* ps = nullptr;
    Text* counter = nullptr;
    int32_t moneyReward = 50;

    static constexpr const char* kRewardKey = "InterRewardCount";
    static constexpr int32_t kFirstReward = 50, kRewardStep = 5;

    // The coins are about to be paid: the counters count them with their sound.
    static inline Signal<> coinsEarning;

    static void Describe(Fields<InterBonusWindow>& f);

    void Start() override;
    void OpenWindow();

private:
    Routine Payment();
};
