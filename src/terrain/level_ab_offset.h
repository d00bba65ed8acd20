#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

// A level object placed differently for races with the opponent, mostly pieces of the second
// lane: either two configured local positions, or (`auto`) its own position shifted into the
// opponent's lane. Acts when the level wakes; placed in level scenes and lives with them.
class LevelABOffset : public Component {
public:
    Vector3 positionForSingleGame;
    Vector3 positionForPvPGame;
    bool autoOffset = false;  // "auto" in scene files
    bool test = false;
    Vector3 curPos;

    static void Describe(Fields<LevelABOffset>& f);

    void Awake() override;
};
