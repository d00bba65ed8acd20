/*
 * Each FixedUpdate recomputes the mesh normals and marks the mesh dirty, skipping objects without
 * a mesh.
 */
#include "terrain/mud_recalculate_normals.h"

#include "platform/render/mesh_renderer.h"

void MudRecalculateNormals::FixedUpdate() {
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) return;
    renderer->mesh->RecalculateNormals();
    renderer->mesh->MarkDirty();
}
