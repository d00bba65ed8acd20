/*
 * Checks that adding HideInStart deactivates its object at once, before any frame runs.
 */
#include "ui/hide_in_start.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"

TEST(HideInStartTest, HidesItsObjectWhenCreated) {
    World world;
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<HideInStart>();
    EXPECT_FALSE(panel->activeSelf());
}
