/*
 * Keeps one shared list of mesh renderers: enabling adds a component unless it is already there,
 * and disabling or destruction takes it out, so the list keeps no pointer to a destroyed one.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

MeshRenderer::~MeshRenderer() { std::erase(All(), this); }

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    f("mesh", &MeshRenderer::mesh);
    f("material", &MeshRenderer::material);
    // The shorthand of content files: "color": "#8a6a40" sets the material's colour.
    f("color", &MeshRenderer::material);
}

std::vector<MeshRenderer*>& MeshRenderer::All() {
    // Built on first call, whatever the order of static initialisation.
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return All(); }

void MeshRenderer::OnEnable() {
    if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
}

void MeshRenderer::OnDisable() { std::erase(All(), this); }
