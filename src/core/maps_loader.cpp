/*
 * Describes the nested world and level table to the scene loader and answers size questions about
 * it. World indexes count from 0.
 */
#include "core/maps_loader.h"

#include "platform/scene/field_registry.h"

void MapsSettings::Describe(Fields<MapsSettings>& f) {
    f("mapTexture", &MapsSettings::mapTexture);
    f("movesCount", &MapsSettings::movesCount);
    f("starsScore", &MapsSettings::starsScore);
}

void MapsObject::Describe(Fields<MapsObject>& f) { f("mapObject", &MapsObject::mapObject); }

void MapsLoader::Describe(Fields<MapsLoader>& f) {
    f("worlds", &MapsLoader::worlds);
    f.Method("WorldsCount", &MapsLoader::WorldsCount);
    f.Method("LevelsInWorld", &MapsLoader::LevelsInWorld);
}

int MapsLoader::LevelsInWorld(int world) const {
    if (world < 0 || world >= WorldsCount()) return 0;
    return static_cast<int>(worlds[world].mapObject.size());
}

// With worlds of 10, 15 and 20 levels, world 2 gives 10 + 15 = 25. A negative index gives 0, and
// one past the table gives the total.
int MapsLoader::LevelsBeforeWorld(int world) const {
    int levels = 0;
    for (int i = 0; i < world && i < WorldsCount(); ++i) levels += LevelsInWorld(i);
    return levels;
}
