/*
 * Enters the interface components into the type registry, each under a string equal to its class
 * name. RegisteredCall looks types up in that registry by such strings, so the registration has to
 * run before the first lookup of these names; until then a call to one of them fails with "is not
 * registered".
 */
#include "ui/game_ui_types.h"

#include "platform/scene/field_registry.h"
#include "ui/adaptive_ratio.h"
#include "ui/blocker_loading.h"
#include "ui/button_scaler_animation.h"
#include "ui/global_locked_input.h"
#include "ui/hide_in_start.h"
#include "ui/level_game_progress.h"
#include "ui/level_in_game.h"
#include "ui/level_progress_level_point.h"
#include "ui/loading_icon.h"
#include "ui/save_area.h"
#include "ui/screen_button_info.h"
#include "ui/show_hide_window_animator.h"
#include "ui/simple_window_animator.h"
#include "ui/system_windows_manager.h"
#include "ui/wm_example_windows.h"
#include "ui/write_my_name.h"

void RegisterGameUiTypes() {
    // The string, not the class, is the lookup key. Renaming a class leaves lookups working as
    // long as its string stays, while changing a string breaks those that use the old one, with no
    // compile error to show it.
    TypeRegistry::Register<ShowHideWindowAnimator>("ShowHideWindowAnimator");
    TypeRegistry::Register<SimpleWindowAnimator>("SimpleWindowAnimator");
    TypeRegistry::Register<SystemWindowsManager>("SystemWindowsManager");
    TypeRegistry::Register<WM_ExampleWindows>("WM_ExampleWindows");
    TypeRegistry::Register<SaveArea>("SaveArea");
    TypeRegistry::Register<AdaptiveAspectRatio>("AdaptiveAspectRatio");
    TypeRegistry::Register<GlobalLockedInput>("GlobalLockedInput");
    TypeRegistry::Register<LoadingIcon>("LoadingIcon");
    TypeRegistry::Register<BlockerLoading>("BlockerLoading");
    TypeRegistry::Register<HideInStart>("HideInStart");
    TypeRegistry::Register<ScreenButtonInfo>("ScreenButtonInfo");
    TypeRegistry::Register<WriteMyName>("WriteMyName");
    TypeRegistry::Register<ButtonScalerAnimation>("ButtonScalerAnimation");
    TypeRegistry::Register<LevelGameProgress>("LevelGameProgress");
    TypeRegistry::Register<LevelProgressLevelPoint>("LevelProgressLevelPoint");
    TypeRegistry::Register<LevelInGame>("LevelInGame");
}
