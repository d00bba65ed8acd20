#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// One difficulty block of the tap-zone boost game's marker schedule: the launch intervals of its
// markers, their sweep speed and the zone's half-width while they fly. A data asset: sits on an
// object of the boost game's template, read by Tapper when it builds the schedule, never changed.
class BlockPoints : public Component {
public:
    std::vector<float> pointTime;  // seconds from the previous launch to each marker's launch
    int32_t speedBlock = 70;       // degrees per second
    bool forward = false;          // the tutorial block's direction; other blocks draw theirs
    int32_t angle = 20;            // the zone's half-width, degrees

    static void Describe(Fields<BlockPoints>& f);
};
