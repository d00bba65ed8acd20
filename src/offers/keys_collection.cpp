/*
 * Turns a level number into which key icons, empty slots and surrounding panel are visible.
 */
#include "offers/keys_collection.h"

#include "platform/scene/field_registry.h"

namespace {
void SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}
}  // namespace

void KeysCollection::Describe(Fields<KeysCollection>& f) {
    f("parentKeys", &KeysCollection::parentKeys);
    f("key1", &KeysCollection::key1);
    f("key2", &KeysCollection::key2);
    f("key3", &KeysCollection::key3);
    f("key1field", &KeysCollection::key1field);
    f("key2field", &KeysCollection::key2field);
    f("key3field", &KeysCollection::key3field);
    f.Method("SetKeys", &KeysCollection::SetKeys);
}

// The thresholds are inclusive and tested from the highest down: level 5 hides the panel, 6 to 19
// show the first key, and 20 onwards the first two.
void KeysCollection::SetKeys(int levelNumber) {
    if (levelNumber >= 20) ActivateKeys(true, true, true, false);
    else if (levelNumber >= 6) ActivateKeys(true, true, false, false);
    else ActivateKeys(false, false, false, false);
}

void KeysCollection::ActivateKeys(bool pk, bool k1, bool k2, bool k3) {
    SetActive(parentKeys, pk);
    SetActive(key1, k1);
    SetActive(key2, k2);
    SetActive(key3, k3);
    // Each slot is the inverse of its key, so exactly one of the pair is switched on.
    SetActive(key1field, !k1);
    SetActive(key2field, !k2);
    SetActive(key3field, !k3);
}
