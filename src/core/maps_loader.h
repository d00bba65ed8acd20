#pragma once
// The world and level table of the level map: worlds in order, each with its levels in order, each
// level with its picture, move count and star thresholds. Configured data on one component of the
// main scene, read by the level map; lives for the whole run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;

// One level of a world, written as {"mapTexture": "...", "movesCount": 0, "starsScore": [a, b, c]}.
struct MapsSettings {
    std::string mapTexture;  // a sprite name
    int32_t movesCount = 0;
    std::array<float, 3> starsScore{};

    static void Describe(Fields<MapsSettings>& f);
};

// One world: its levels in level order, written as {"mapObject": [...]}.
struct MapsObject {
    std::vector<MapsSettings> mapObject;

    static void Describe(Fields<MapsObject>& f);
};

class MapsLoader : public Component {
public:
    std::vector<MapsObject> worlds;

    static void Describe(Fields<MapsLoader>& f);

    int WorldsCount() const { return static_cast<int>(worlds.size()); }
    // 0 for a world index outside the table.
    int LevelsInWorld(int world) const;
    // Levels of all worlds before `world`, so level n of the whole game is entry n - 1 of the stars.
    int LevelsBeforeWorld(int world) const;
};
