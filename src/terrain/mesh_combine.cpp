/*
 * Bakes two groups of meshes into one mesh each on Start. Every usable piece is appended with its
 * world matrix and its renderer is then disabled. The result renderer moves to the world origin,
 * so the baked coordinates land where the pieces stood.
 */
#include "terrain/mesh_combine.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"

void MeshCombine::Describe(Fields<MeshCombine>& f) {
    f("active", &MeshCombine::active);
    f("groundMeshes", &MeshCombine::groundMeshes);
    f("treesMeshes", &MeshCombine::treesMeshes);
    f("groundResult", &MeshCombine::groundResult);
    f("treesResult", &MeshCombine::treesResult);
    f("groundMaterial", &MeshCombine::groundMaterial);
    f("treesMaterial", &MeshCombine::treesMaterial);
}

void MeshCombine::Start() {
    if (!active) return;
    Combine(groundMeshes, groundResult, groundMaterial);
    Combine(treesMeshes, treesResult, treesMaterial);
}

void MeshCombine::Combine(const std::vector<MeshRenderer*>& sources, MeshRenderer* result,
                          const std::shared_ptr<Material>& material) {
    // Checked before any source is disabled, so a group without a result renderer stays visible as
    // separate pieces.
    if (sources.empty() || !result) return;
    auto merged = std::make_shared<Mesh>();
    merged->name = result->gameObject()->name + " (combined)";
    for (MeshRenderer* source : sources) {
        if (!source || !source->mesh) continue;
        // The result sits at the origin, so each piece carries its own world placement.
        merged->Append(*source->mesh, source->transform()->localToWorldMatrix());
        source->SetEnabled(false);
    }
    merged->MarkDirty();
    Transform* t = result->transform();
    t->SetPositionAndRotation(Vector3::zero, Quaternion::identity);
    result->mesh = merged;
    // With no material configured, the result keeps the one it already has.
    if (material) result->material = material;
}
