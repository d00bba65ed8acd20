#include "core/core_types.h"

#include "core/ab_testing.h"
#include "core/bonus_scene_loader.h"
#include "core/control_version_new_update.h"
#include "core/game_controller.h"
#include "core/game_elements_window.h"
#include "core/general_scene_first_launch.h"
#include "core/global_variables.h"
#include "core/level_game_progress.h"
#include "core/level_in_game.h"
#include "core/level_progress_level_point.h"
#include "core/loading_scene_screen.h"
#include "core/maps_loader.h"
#include "core/menu_changer.h"
#include "core/preload_scene_first_launch.h"
#include "core/preload_scene_manager.h"
#include "core/scenes_loader.h"
#include "core/services_folder.h"
#include "platform/scene/field_registry.h"

void RegisterCoreTypes() {
    TypeRegistry::Register<ABTesting>("ABTesting");
    TypeRegistry::Register<ControlVersionNewUpdate>("ControlVersionNewUpdate");
    TypeRegistry::Register<GameController>("GameController");
    TypeRegistry::Register<GlobalVariables>("GlobalVariables");
    TypeRegistry::Register<LevelGameProgress>("LevelGameProgress");
    TypeRegistry::Register<LevelProgressLevelPoint>("LevelProgressLevelPoint");
    TypeRegistry::Register<LevelInGame>("LevelInGame");
    TypeRegistry::Register<ScenesLoader>("ScenesLoader");
    TypeRegistry::Register<BonusSceneLoader>("BonusSceneLoader");
    TypeRegistry::Register<LoadingSceneScreen>("LoadingSceneScreen");
    TypeRegistry::Register<PreloadSceneManager>("PreloadSceneManager");
    TypeRegistry::Register<PreloadSceneFirstLaunch>("PreloadSceneFirstLaunch");
    TypeRegistry::Register<GeneralSceneFirstLaunch>("GeneralSceneFirstLaunch");
    TypeRegistry::Register<MenuChanger>("MenuChanger");
    TypeRegistry::Register<GameElementsWindow>("GameElementsWindow");
    TypeRegistry::Register<ServicesFolder>("ServicesFolder");
    TypeRegistry::Register<MapsLoader>("MapsLoader");
}
