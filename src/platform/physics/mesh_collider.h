#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/mesh_data.h"

// A triangle mesh (static, or on a kinematic body) or, with convex set, the convex
// hull of its points, which dynamic bodies need. Hits on it carry texture
// coordinates when the mesh has UVs.
class MeshCollider : public Collider {
public:
    MeshData mesh;
    bool convex = false;

    static void Describe(Fields<MeshCollider>& f);
};
