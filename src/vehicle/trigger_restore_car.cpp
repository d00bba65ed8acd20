/*
 * Triggers a car restore two seconds after the player enters a zone. Start looks up the RestoreCar
 * when none is assigned, and the routine calls its Restore directly, without going through the
 * button's click.
 */
#include "vehicle/trigger_restore_car.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/scene/field_registry.h"
#include "vehicle/restore_car.h"

void TriggerRestoreCar::Describe(Fields<TriggerRestoreCar>& f) {
    f("active", &TriggerRestoreCar::active);
    f("restoreCar", &TriggerRestoreCar::restoreCar);
}

void TriggerRestoreCar::Start() {
    active = true;
    // The race screen may hide the button on this level; the zone presses it all the same.
    if (!restoreCar) restoreCar = World::Current()->FindObjectOfType<RestoreCar>(true);
}

void TriggerRestoreCar::OnTriggerEnter(Collider* other) {
    if (!active || !other || !other->CompareTag("Player")) return;
    // Cleared at entry, not after the wait, so further colliders entering meanwhile do not queue
    // another restore.
    active = false;
    StartRoutine(PressRestoreLater());
}

Routine TriggerRestoreCar::PressRestoreLater() {
    co_await Wait::Seconds(2);
    if (!restoreCar) {
        Log::Error("TriggerRestoreCar-PressRestoreLater-restoreCar is null");
        co_return;
    }
    restoreCar->Restore();
}
