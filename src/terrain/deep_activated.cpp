/*
 * Passes contact with a body tagged "Tire" on to the level's LevelDeepSystem by setting its
 * activate flag on enter and clearing it on exit. The component's own activateSystem holds the
 * current state, so an event that would not change it is ignored.
 */
#include "terrain/deep_activated.h"

#include "platform/engine/log.h"
#include "platform/physics/collision.h"
#include "vehicle/level_deep_system.h"

void DeepActivated::Describe(Fields<DeepActivated>& f) {
    f("levelDeepSystem", &DeepActivated::levelDeepSystem);
    f("activateSystem", &DeepActivated::activateSystem);
}

void DeepActivated::OnCollisionEnter(const Collision& collision) {
    Log::Info("Collision - 1");
    if (activateSystem || !collision.gameObject || !collision.gameObject->CompareTag("Tire")) return;
    Log::Info("Collision - 2");
    activateSystem = true;
    if (levelDeepSystem) levelDeepSystem->activate = true;
}

void DeepActivated::OnCollisionExit(const Collision& collision) {
    if (!activateSystem || !collision.gameObject || !collision.gameObject->CompareTag("Tire")) return;
    activateSystem = false;
    if (levelDeepSystem) levelDeepSystem->activate = false;
}
