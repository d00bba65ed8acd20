/*
 * Picks one variant at random on Start and assigns it to the renderer; an empty list returns first
 * because the pick indexes into it, and a null pick keeps the current material.
 */
#include "terrain/set_random_people_material.h"

#include "platform/engine/random.h"
#include "platform/render/mesh_renderer.h"

void SetRandomPeopleMaterial::Describe(Fields<SetRandomPeopleMaterial>& f) {
    f("materialVariants", &SetRandomPeopleMaterial::materialVariants);
}

void SetRandomPeopleMaterial::Start() {
    if (materialVariants.empty()) return;
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    const auto& pick = materialVariants[Random::Range(0, static_cast<int>(materialVariants.size()))];
    if (renderer && pick) renderer->material = pick;
}
