/*
 * Checks how KeysCollection shows keys by level: SetKeys switches the panel, the three keys and
 * the three empty slots, and a key and its slot are never expected on together.
 */
#include "offers/keys_collection.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace {

TEST(KeysCollection, TheLevelEarnsTheKeysAndEachEmptySlotShowsWhereAKeyIsMissing) {
    World world;
    KeysCollection* keys = GameObject::Create("Keys")->AddComponent<KeysCollection>();
    // Pointers to the fields let one loop fill them and another read them; the order must match
    // `names` and `shown`.
    GameObject** slots[] = {&keys->parentKeys, &keys->key1,      &keys->key2,     &keys->key3,
                            &keys->key1field,  &keys->key2field, &keys->key3field};
    const char* names[] = {"Panel", "Key1", "Key2", "Key3", "Slot1", "Slot2", "Slot3"};
    for (int i = 0; i < 7; ++i) *slots[i] = GameObject::Create(names[i]);
    struct Case {
        int level;
        bool shown[7];  // panel, keys 1..3, empty slots 1..3
    } cases[] = {
        {1, {false, false, false, false, true, true, true}},  {5, {false, false, false, false, true, true, true}},
        {6, {true, true, false, false, false, true, true}},   {19, {true, true, false, false, false, true, true}},
        {20, {true, true, true, false, false, false, true}},  {44, {true, true, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        keys->SetKeys(c.level);
        for (int i = 0; i < 7; ++i) EXPECT_EQ((*slots[i])->activeSelf(), c.shown[i]) << "level " << c.level << " " << names[i];
    }
}

}  // namespace
