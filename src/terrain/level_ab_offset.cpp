/*
 * Places the object once on Awake, from configured local positions or from curPos plus a lane
 * shift; level 1 and below keep the scene's placement.
 */
#include "terrain/level_ab_offset.h"

#include "core/global_variables.h"
#include "terrain/level_connector.h"

void LevelABOffset::Describe(Fields<LevelABOffset>& f) {
    f("positionForSingleGame", &LevelABOffset::positionForSingleGame);
    f("positionForPvPGame", &LevelABOffset::positionForPvPGame);
    f("auto", &LevelABOffset::autoOffset);
    f("test", &LevelABOffset::test);
    f("curPos", &LevelABOffset::curPos);
}

void LevelABOffset::Awake() {
    if (GlobalVariables::levelOfGame <= 1) return;
    Transform* t = transform();
    // Read before any move below, so the shift starts from the scene's placement; without auto,
    // curPos keeps its configured value.
    if (autoOffset) curPos = t->position();
    const Vector3 lane(0, 0, LevelConnector::SecondLaneOffset);
    if (LevelConnector::RaceWithOpponent()) {
        t->SetLocalPosition(autoOffset ? curPos + lane : positionForPvPGame);
    } else if (test) {
        t->SetPosition(curPos + lane);
    } else {
        t->SetLocalPosition(autoOffset ? curPos : positionForSingleGame);
    }
}
