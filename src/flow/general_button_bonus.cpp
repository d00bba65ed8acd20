/*
 * Opens the offline reward window when the Button on the same object is clicked.
 */
#include "flow/general_button_bonus.h"

#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "progression/offline_reward_window.h"

void GeneralButton_Bonus::Describe(Fields<GeneralButton_Bonus>& f) {
    f("windowBonus", &GeneralButton_Bonus::windowBonus);
    f.Method("PressButton", &GeneralButton_Bonus::PressButton);
}

void GeneralButton_Bonus::Start() {
    button = GetComponent<Button>();
    if (button) button->AddListener([this] { PressButton(); });
}

void GeneralButton_Bonus::PressButton() {
    // The window is looked up at each press, so an unset or destroyed object, or one lacking the
    // component, ends in the logged error.
    auto* window = windowBonus && !windowBonus->IsDestroyed() ? windowBonus->GetComponent<OfflineRewardWindow>() : nullptr;
    if (!window) {
        Log::Error("Component 'SettingWindows' is null");
        return;
    }
    window->Opened();
}
