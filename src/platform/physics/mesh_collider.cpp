/*
 * Registers the convex flag after the Collider fields; the mesh is not registered.
 */
#include "platform/physics/mesh_collider.h"

void MeshCollider::Describe(Fields<MeshCollider>& f) {
    f.Inherit<Collider>();
    f("convex", &MeshCollider::convex);
}
