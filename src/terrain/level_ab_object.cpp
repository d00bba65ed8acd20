/*
 * Replaces the mesh of the neighbouring MeshRenderer once, on Awake, by whether the loaded race
 * has an opponent; level 1 and below, or an inactive component, keep the scene's mesh.
 */
#include "terrain/level_ab_object.h"

#include "core/global_variables.h"
#include "platform/render/mesh_renderer.h"
#include "terrain/level_connector.h"

void LevelABObject::Describe(Fields<LevelABObject>& f) {
    f("active", &LevelABObject::active);
    f("meshForSingleGame", &LevelABObject::meshForSingleGame);
    f("meshForPvPGame", &LevelABObject::meshForPvPGame);
}

void LevelABObject::Awake() {
    if (!active || GlobalVariables::levelOfGame <= 1) return;
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer) return;
    renderer->mesh = LevelConnector::RaceWithOpponent() ? meshForPvPGame : meshForSingleGame;
}
