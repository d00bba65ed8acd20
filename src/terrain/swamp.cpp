/*
 * Tells a vehicle's controller when it enters and leaves the zone. The collider's tag selects
 * player or bot, and VehicleOf steps up to the parent that carries the controller. One flag per
 * side remembers that the vehicle is inside, so further colliders of the same vehicle do not
 * repeat the entry call, and an exit counts only after an entry.
 */
#include "terrain/swamp.h"

#include "opponent/bot_controller.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "vehicle/player_controller.h"
#include "vehicle/player_controller2.h"

namespace {
// The vehicle's controller sits on the parent of its tagged collider.
GameObject* VehicleOf(Collider* other) {
    Transform* parent = other ? other->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}
// A missing vehicle passes silently; only a vehicle without the controller is logged.
BotController* BotOf(GameObject* vehicle) {
    if (!vehicle) return nullptr;
    auto* bot = vehicle->GetComponent<BotController>();
    if (!bot) Log::Error("Swamp-a vehicle tagged Bot has no BotController");
    return bot;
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
        // Set only once a vehicle is found, so a tagged collider without a parent does not use up
        // the entry.
        activateSystemPlayer = true;
        // Only PlayerController is told whether this is lava; PlayerController2 gets the same call
        // for both kinds.
        if (auto* pc = vehicle->GetComponent<PlayerController>()) pc->SwampInput(isLava);
        else if (auto* pc2 = vehicle->GetComponent<PlayerController2>()) pc2->SwampInput();
    } else if (other->CompareTag("Bot") && !activateSystemBot) {
        GameObject* vehicle = VehicleOf(other);
        if (!vehicle) return;
        activateSystemBot = true;
        if (auto* bot = BotOf(vehicle)) bot->SwampInput(isLava);
    }
}

void Swamp::OnTriggerExit(Collider* other) {
    if (!other) return;
    if (other->CompareTag("Player") && activateSystemPlayer) {
        // Cleared before the lookup, so the zone is ready for the next entry even if the vehicle
        // can't be found now.
        activateSystemPlayer = false;
        GameObject* vehicle = VehicleOf(other);
        if (!vehicle) return;
        if (auto* pc = vehicle->GetComponent<PlayerController>()) pc->SwampOutput();
        else if (auto* pc2 = vehicle->GetComponent<PlayerController2>()) pc2->SwampOutput();
    } else if (other->CompareTag("Bot") && activateSystemBot) {
        activateSystemBot = false;
        if (auto* bot = BotOf(VehicleOf(other))) bot->SwampOutput();
    }
}
