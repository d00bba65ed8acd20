#pragma once

#include "platform/scene/field_registry.h"

// Surface of a collider: friction and bounce. Values of two touching colliders
// are averaged, as the engine this game was tuned on does by default.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0;

    static void Describe(Fields<PhysicMaterial>& f) {
        f("dynamicFriction", &PhysicMaterial::dynamicFriction);
        f("staticFriction", &PhysicMaterial::staticFriction);
        f("bounciness", &PhysicMaterial::bounciness);
    }
};
