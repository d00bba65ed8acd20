#include "terrain/terrain_types.h"

#include "platform/scene/field_registry.h"
#include "terrain/deep_activated.h"
#include "terrain/deep_hill.h"
#include "terrain/help_system_trigger.h"
#include "terrain/level_deep_system.h"
#include "terrain/stop_asphalt.h"
#include "terrain/swamp.h"
#include "terrain/system_help.h"
#include "terrain/test_track_start.h"
#include "terrain/twist_zone.h"

void RegisterTerrainTypes() {
    TypeRegistry::Register<LevelDeepSystem>("LevelDeepSystem");
    TypeRegistry::Register<DeepActivated>("DeepActivated");
    TypeRegistry::Register<DeepHill>("DeepHill");
    TypeRegistry::Register<Swamp>("Swamp");
    TypeRegistry::Register<TwistZone>("TwistZone");
    TypeRegistry::Register<StopAsphalt>("StopAsphalt");
    TypeRegistry::Register<SystemHelp>("SystemHelp");
    TypeRegistry::Register<HelpSystemTrigger>("HelpSystemTrigger");
    TypeRegistry::Register<TestTrackStart>("TestTrackStart");
}
