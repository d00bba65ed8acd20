#pragma once

#include "platform/physics/collider.h"

// A box of size centred at center in its object's space (scaled by the object).
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    static void Describe(Fields<BoxCollider>& f);
};
