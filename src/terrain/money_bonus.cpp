#include "terrain/money_bonus.h"

#include "core/global_variables.h"
#include "platform/physics/collider.h"
#include "ui/registered_call.h"

void MoneyBonus::Describe(Fields<MoneyBonus>& f) { f("activateSystemPlayer", &MoneyBonus::activateSystemPlayer); }

void MoneyBonus::OnTriggerEnter(Collider* other) {
    if (!other || activateSystemPlayer || !other->CompareTag("Player")) return;
    activateSystemPlayer = true;
    GlobalVariables::CurrencyAdd(1, Types::TypeCurrency::soft2, false);
    // The sound system joins later; until then the coin is silent.
    if (Component* sound = RegisteredCall::FindAnywhere("SoundSystem")) {
        std::string error;
        RegisteredCall::Call(sound, "SoundSystem", "SoundPlayCoin", Json::array(), error);
    }
    gameObject()->SetActive(false);
}
