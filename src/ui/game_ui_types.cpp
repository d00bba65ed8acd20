#include "ui/game_ui_types.h"

#include "platform/scene/field_registry.h"
#include "ui/adaptive_ratio.h"
#include "ui/blocker_loading.h"
#include "ui/button_go_to_home.h"
#include "ui/button_scaler_animation.h"
#include "ui/general_button_all_level.h"
#include "ui/general_button_bonus.h"
#include "ui/general_button_collection.h"
#include "ui/general_button_go_home.h"
#include "ui/general_button_offer.h"
#include "ui/general_button_play.h"
#include "ui/general_button_settings.h"
#include "ui/general_button_skins.h"
#include "ui/general_button_swipe.h"
#include "ui/global_locked_input.h"
#include "ui/hide_in_start.h"
#include "ui/loading_icon.h"
#include "ui/save_area.h"
#include "ui/screen_button_info.h"
#include "ui/show_hide_window_animator.h"
#include "ui/simple_window_animator.h"
#include "ui/system_windows_manager.h"
#include "ui/wm_example_windows.h"
#include "ui/write_my_name.h"

void RegisterGameUiTypes() {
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
    TypeRegistry::Register<GeneralButton_Skins>("GeneralButton_Skins");
    TypeRegistry::Register<GeneralButton_Collection>("GeneralButton_Collection");
    TypeRegistry::Register<GeneralButton_Bonus>("GeneralButton_Bonus");
    TypeRegistry::Register<GeneralButton_AllLevel>("GeneralButton_AllLevel");
    TypeRegistry::Register<GeneralButton_Offer>("GeneralButton_Offer");
    TypeRegistry::Register<GeneralButton_Settings>("GeneralButton_Settings");
    TypeRegistry::Register<GeneralButton_GoHome>("GeneralButton_GoHome");
    TypeRegistry::Register<GeneralButton_Play>("GeneralButton_Play");
    TypeRegistry::Register<GeneralButton_Swipe>("GeneralButton_Swipe");
    TypeRegistry::Register<ButtonGoToHome>("ButtonGoToHome");
    TypeRegistry::Register<ButtonScalerAnimation>("ButtonScalerAnimation");
}
