#include "terrain/deep_hill.h"

#include "platform/physics/collider.h"
#include "vehicle/player_controller.h"
#include "vehicle/player_controller2.h"

namespace {
// The vehicle's controller sits on the parent of its tagged collider.
GameObject* VehicleOf(Collider* other) {
    Transform* parent = other ? other->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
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
        if (!vehicle) return;
        activateSystemPlayer = true;
        float level = customWaterLevel ? waterLevel : DefaultWaterLevel;
        if (auto* pc = vehicle->GetComponent<PlayerController>()) pc->DeepHillInput(useWater, level);
        else if (auto* pc2 = vehicle->GetComponent<PlayerController2>()) pc2->DeepHillInput(useWater);
    } else if (other->CompareTag("Bot") && !activateSystemBot) {
        // The opponent's controller joins with the opponent; until then the flag alone keeps pairs apart.
        activateSystemBot = true;
    }
}

void DeepHill::OnTriggerExit(Collider* other) {
    if (!other) return;
    if (other->CompareTag("Player") && activateSystemPlayer) {
        activateSystemPlayer = false;
        GameObject* vehicle = VehicleOf(other);
        if (!vehicle) return;
        if (auto* pc = vehicle->GetComponent<PlayerController>()) pc->DeepHillOutput();
        else if (auto* pc2 = vehicle->GetComponent<PlayerController2>()) pc2->DeepHillOutput();
    } else if (other->CompareTag("Bot") && activateSystemBot) {
        activateSystemBot = false;
    }
}
