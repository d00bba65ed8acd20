/*
 * On waking, gives the MeshRenderer on its own object the waterForPvP mesh if
 * LevelConnector::RaceWithOpponent() is true, and otherwise leaves it alone.
 */
#include "terrain/transform_water_by_race.h"

#include "platform/render/mesh_renderer.h"
#include "terrain/level_connector.h"

void TransformWaterByRace::Describe(Fields<TransformWaterByRace>& f) { f("waterForPvP", &TransformWaterByRace::waterForPvP); }

void TransformWaterByRace::Awake() {
    if (!LevelConnector::RaceWithOpponent()) return;
    if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) renderer->mesh = waterForPvP;
}
