/*
 * Ties the names of the race flow's components to their C++ types, covering the game controller,
 * the scene loaders, the launch and window components and the menu buttons. The function holds no
 * logic of its own: it makes one registration per type and leaves no other state here.
 */
#include "flow/flow_types.h"

#include "flow/bonus_scene_loader.h"
#include "flow/button_go_to_home.h"
#include "flow/game_controller.h"
#include "flow/game_elements_window.h"
#include "flow/general_button_all_level.h"
#include "flow/general_button_bonus.h"
#include "flow/general_button_collection.h"
#include "flow/general_button_go_home.h"
#include "flow/general_button_offer.h"
#include "flow/general_button_play.h"
#include "flow/general_button_settings.h"
#include "flow/general_button_skins.h"
#include "flow/general_button_swipe.h"
#include "flow/general_scene_first_launch.h"
#include "flow/loading_scene_screen.h"
#include "flow/menu_changer.h"
#include "flow/preload_scene_first_launch.h"
#include "flow/preload_scene_manager.h"
#include "flow/scenes_loader.h"
#include "flow/services_folder.h"
#include "platform/scene/field_registry.h"

// A new flow component needs its header included above and a line here. The string is written out
// separately from the class name, so renaming a class leaves its registered name unchanged until
// the string is edited too.
void RegisterFlowTypes() {
    TypeRegistry::Register<GameController>("GameController");
    TypeRegistry::Register<ScenesLoader>("ScenesLoader");
    TypeRegistry::Register<BonusSceneLoader>("BonusSceneLoader");
    TypeRegistry::Register<LoadingSceneScreen>("LoadingSceneScreen");
    TypeRegistry::Register<PreloadSceneManager>("PreloadSceneManager");
    TypeRegistry::Register<PreloadSceneFirstLaunch>("PreloadSceneFirstLaunch");
    TypeRegistry::Register<GeneralSceneFirstLaunch>("GeneralSceneFirstLaunch");
    TypeRegistry::Register<MenuChanger>("MenuChanger");
    TypeRegistry::Register<GameElementsWindow>("GameElementsWindow");
    TypeRegistry::Register<ServicesFolder>("ServicesFolder");
    TypeRegistry::Register<GeneralButton_Skins>("GeneralButton_Skins");
    TypeRegistry::Register<GeneralButton_Collection>("GeneralButton_Collection");
    TypeRegistry::Register<GeneralButton_Bonus>("GeneralButton_Bonus");
    TypeRegistry::Register<GeneralButton_AllLevel>("GeneralButton_AllLevel");
    TypeRegistry::Register<GeneralButton_Offer>("GeneralButton_Offer");
    TypeRegistry::Register<GeneralButton_Settings>("GeneralButton_Settings");
    TypeRegistry::Register<GeneralButton_GoHome>("GeneralButton_GoHome");
    TypeRegistry::Register<GeneralButton_Play>("GeneralButton_Play");
    TypeRegistry::Register<GeneralButton_Swipe>("GeneralButton_Swipe");
    // This is the race screen's restart button, a different type from GeneralButton_GoHome above.
    TypeRegistry::Register<ButtonGoToHome>("ButtonGoToHome");
}
