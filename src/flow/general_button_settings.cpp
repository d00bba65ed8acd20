#include "flow/general_button_settings.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "ui/settings_window_original.h"

void GeneralButton_Settings::Describe(Fields<GeneralButton_Settings>& f) {
    f("windowSetting", &GeneralButton_Settings::windowSetting);
    f("toggle", &GeneralButton_Settings::toggle);
    f("colorA", &GeneralButton_Settings::colorA);
    f("colorB", &GeneralButton_Settings::colorB);
    f("toggleStatus", &GeneralButton_Settings::toggleStatus);
    f.Method("PressButton", &GeneralButton_Settings::PressButton);
}

void GeneralButton_Settings::Start() {
    button = GetComponent<Button>();
    if (button) button->AddListener([this] { PressButton(); });
}

void GeneralButton_Settings::PressButton() {
    SettingsWindow_Original* window = windowSetting ? windowSetting->GetComponent<SettingsWindow_Original>() : nullptr;
    if (!window) {
        Log::Error("Component 'SettingWindows' is null");
        return;
    }
    if (!toggle) {
        window->Opened();
        return;
    }
    toggleStatus = !toggleStatus;
    if (toggleStatus) window->Opened();
    else window->Closed();
}
