#include "terrain/swamp.h"

#include "platform/physics/collider.h"
#include "ui/registered_call.h"
#include "vehicle/player_controller.h"
#include "vehicle/player_controller2.h"

namespace {
// The vehicle's controller sits on the parent of its tagged collider.
GameObject* VehicleOf(Collider* other) {
    Transform* parent = other ? other->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}
}  // namespace

void Swamp::Describe(Fields<Swamp>& f) {
    f("isLava", &Swamp::isLava);
    f("activateSystemPlayer", &Swamp::activateSystemPlayer);
    f("activateSystemBot", &Swamp::activateSystemBot);
}

void Swamp::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (other->CompareTag("Player") && !activateSystemPlayer) {
        GameObject* vehicle = VehicleOf(other);
        if (!vehicle) return;
        activateSystemPlayer = true;
        if (auto* pc = vehicle->GetComponent<PlayerController>()) pc->SwampInput(isLava);
        else if (auto* pc2 = vehicle->GetComponent<PlayerController2>()) pc2->SwampInput();
    } else if (other->CompareTag("Bot") && !activateSystemBot) {
        GameObject* vehicle = VehicleOf(other);
        if (!vehicle) return;
        activateSystemBot = true;
        // The opponent's controller lives in its own folder: reached by its registered name.
        RegisteredCall::CallOn(vehicle, "BotController", "SwampInput", Json::array({isLava}),
                               "Swamp-a vehicle tagged Bot has no BotController", "Swamp");
    }
}

void Swamp::OnTriggerExit(Collider* other) {
    if (!other) return;
    if (other->CompareTag("Player") && activateSystemPlayer) {
        activateSystemPlayer = false;
        GameObject* vehicle = VehicleOf(other);
        if (!vehicle) return;
        if (auto* pc = vehicle->GetComponent<PlayerController>()) pc->SwampOutput();
        else if (auto* pc2 = vehicle->GetComponent<PlayerController2>()) pc2->SwampOutput();
    } else if (other->CompareTag("Bot") && activateSystemBot) {
        activateSystemBot = false;
        if (GameObject* vehicle = VehicleOf(other))
            RegisteredCall::CallOn(vehicle, "BotController", "SwampOutput", Json::array(),
                                   "Swamp-a vehicle tagged Bot has no BotController", "Swamp");
    }
}
