#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

// Plain triangle data handed to a MeshCollider: positions in the collider's local
// space, three indices per triangle (clockwise seen from the front), optional
// UVs per vertex. Any mesh type can be copied into it.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<uint32_t> triangles;
    std::vector<Vector2> uvs;
};
