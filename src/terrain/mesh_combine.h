#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"

class MeshRenderer;

// Merges a level's many ground pieces into one mesh and its trees into another when the level
// starts, so the renderer draws two objects instead of hundreds; the sources are hidden, their
// colliders stay. Placed in level scenes; the merged meshes live with the result renderers.
class MeshCombine : public Component {
public:
    bool active = true;
    std::vector<MeshRenderer*> groundMeshes;
    std::vector<MeshRenderer*> treesMeshes;
    MeshRenderer* groundResult = nullptr;
    MeshRenderer* treesResult = nullptr;
    std::shared_ptr<Material> groundMaterial;
    std::shared_ptr<Material> treesMaterial;

    static void Describe(Fields<MeshCombine>& f);

    void Start() override;

private:
    static void Combine(const std::vector<MeshRenderer*>& sources, MeshRenderer* result,
                        const std::shared_ptr<Material>& material);
};
