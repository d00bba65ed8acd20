/*
 * Turns entering and leaving the trigger into DeepHillInput and DeepHillOutput calls on the
 * controller of the vehicle that owns the collider. The player and the bot have separate flags, so
 * one being inside does not block the other. While a flag is set, further enters of that kind are
 * ignored.
 */
#include "terrain/deep_hill.h"

#include "opponent/bot_controller.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "vehicle/player_controller.h"
#include "vehicle/player_controller2.h"

namespace {
// The vehicle's controller sits on the parent of its tagged collider.
GameObject* VehicleOf(Collider* other) {
    // A missing collider and a collider without a parent both give null, so callers need only test
    // the result.
    Transform* parent = other ? other->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}
// A null vehicle passes silently, while a vehicle without the controller is logged, because its
// tag promises one.
BotController* BotOf(GameObject* vehicle) {
    if (!vehicle) return nullptr;
    auto* bot = vehicle->GetComponent<BotController>();
    if (!bot) Log::Error("DeepHill-a vehicle tagged Bot has no BotController");
    return bot;
}
}  // namespace

void DeepHill::Describe(Fields<DeepHill>& f) {
    f("useWater", &DeepHill::useWater);
    f("customWaterLevel", &DeepHill::customWaterLevel);
    f("waterLevel", &DeepHill::waterLevel);
    f("activateSystemPlayer", &DeepHill::activateSystemPlayer);
    f("activateSystemBot", &DeepHill::activateSystemBot);
}

void DeepHill::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (other->CompareTag("Player") && !activateSystemPlayer) {
        GameObject* vehicle = VehicleOf(other);
        // Leaving before the flag is set keeps the zone ready for the next enter.
        if (!vehicle) return;
        activateSystemPlayer = true;
        float level = customWaterLevel ? waterLevel : DefaultWaterLevel;
        // The two player controllers are alternatives, with PlayerController tried first;
        // PlayerController2 takes no water level.
        if (auto* pc = vehicle->GetComponent<PlayerController>()) pc->DeepHillInput(useWater, level);
        else if (auto* pc2 = vehicle->GetComponent<PlayerController2>()) pc2->DeepHillInput(useWater);
    } else if (other->CompareTag("Bot") && !activateSystemBot) {
        GameObject* vehicle = VehicleOf(other);
        if (!vehicle) return;
        activateSystemBot = true;
        float level = customWaterLevel ? waterLevel : DefaultWaterLevel;
        if (auto* bot = BotOf(vehicle)) bot->DeepHillInput(useWater, level);
    }
}

void DeepHill::OnTriggerExit(Collider* other) {
    if (!other) return;
    if (other->CompareTag("Player") && activateSystemPlayer) {
        // Cleared before the vehicle is looked up, so a failed lookup cannot leave the zone marked
        // as occupied and deaf to later enters.
        activateSystemPlayer = false;
        GameObject* vehicle = VehicleOf(other);
        if (!vehicle) return;
        if (auto* pc = vehicle->GetComponent<PlayerController>()) pc->DeepHillOutput();
        else if (auto* pc2 = vehicle->GetComponent<PlayerController2>()) pc2->DeepHillOutput();
    } else if (other->CompareTag("Bot") && activateSystemBot) {
        activateSystemBot = false;
        if (auto* bot = BotOf(VehicleOf(other))) bot->DeepHillOutput();
    }
}
