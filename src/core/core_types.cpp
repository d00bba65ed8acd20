#include "core/core_types.h"

#include "core/ab_testing.h"
#include "core/control_version_new_update.h"
#include "core/game_controller.h"
#include "core/global_variables.h"
#include "core/level_game_progress.h"
#include "core/level_in_game.h"
#include "core/level_progress_level_point.h"
#include "platform/scene/field_registry.h"

void RegisterCoreTypes() {
    TypeRegistry::Register<ABTesting>("ABTesting");
    TypeRegistry::Register<ControlVersionNewUpdate>("ControlVersionNewUpdate");
    TypeRegistry::Register<GameController>("GameController");
    TypeRegistry::Register<GlobalVariables>("GlobalVariables");
    TypeRegistry::Register<LevelGameProgress>("LevelGameProgress");
    TypeRegistry::Register<LevelProgressLevelPoint>("LevelProgressLevelPoint");
    TypeRegistry::Register<LevelInGame>("LevelInGame");
}
