/*
 * Credits one soft2 when a collider tagged Player enters, then deactivates the object.
 */
#include "terrain/money_bonus.h"

#include "audio/sound_system.h"
#include "core/global_variables.h"
#include "platform/physics/collider.h"

void MoneyBonus::Describe(Fields<MoneyBonus>& f) { f("activateSystemPlayer", &MoneyBonus::activateSystemPlayer); }

void MoneyBonus::OnTriggerEnter(Collider* other) {
    if (!other || activateSystemPlayer || !other->CompareTag("Player")) return;
    // Set before the credit, so another player collider entering afterwards stops at the guard and
    // the coin counts once.
    activateSystemPlayer = true;
    GlobalVariables::CurrencyAdd(1, Types::TypeCurrency::soft2, false);
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayCoin();
    gameObject()->SetActive(false);
}
