/*
 * Clears levelIsAsphalt on the PlayerController found on the parent of an entering collider tagged
 * Player; a collider without such a parent is ignored.
 */
#include "terrain/stop_asphalt.h"

#include "platform/physics/collider.h"
#include "vehicle/player_controller.h"

void StopAsphalt::Describe(Fields<StopAsphalt>&) {}

void StopAsphalt::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    Transform* parent = other->transform()->parent();
    if (!parent) return;
    if (auto* pc = parent->gameObject()->GetComponent<PlayerController>()) pc->levelIsAsphalt = false;
}
