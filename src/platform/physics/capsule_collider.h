#pragma once

#include "platform/physics/collider.h"

// A capsule along one local axis (0 X, 1 Y, 2 Z); height includes both caps.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    static void Describe(Fields<CapsuleCollider>& f);
};
