#pragma once

#include "platform/physics/collider.h"

// A sphere in its object's space; the largest axis of the object's scale scales it.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    static void Describe(Fields<SphereCollider>& f);
};
