#pragma once

#include <vector>

#include "platform/physics/collider.h"

// A grid of heights over the object's local XZ plane, from (0, 0) to size.x by
// size.z, heights scaled by size.y; samples row by row along X (width samples
// per row, depth rows). Hits carry texture coordinates 0..1 over the grid.
class HeightFieldCollider : public Collider {
public:
    int width = 2;
    int depth = 2;
    Vector3 size{1, 1, 1};
    std::vector<float> heights;

    static void Describe(Fields<HeightFieldCollider>& f);
};
