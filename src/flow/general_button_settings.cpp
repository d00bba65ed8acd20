/*
 * Opens or closes the settings window through calls looked up by type and method name, so no
 * window class is included here. PressButton first makes sure the window can be found, then sends
 * Opened, or in toggle mode the call that toggleStatus selects.
 */
#include "flow/general_button_settings.h"

#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"
#include "platform/ui/button.h"

namespace {
constexpr const char* kWindowType = "SettingsWindow_Original";
constexpr const char* kMissingLine = "Component 'SettingWindows' is null";
constexpr const char* kWho = "GeneralButton_Settings-PressButton";
}  // namespace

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
    // Checked before toggleStatus flips, so a failed press does not use up a turn and the next
    // good press sends the right call.
    if (!RegisteredCall::Find(windowSetting, kWindowType)) {
        Log::Error(kMissingLine);
        return;
    }
    if (!toggle) {
        RegisteredCall::CallOn(windowSetting, kWindowType, "Opened", Json::array(), kMissingLine, kWho);
        return;
    }
    // Flipped first, because the new value names the call: starting from false, the first press
    // sends Opened and the second Closed.
    toggleStatus = !toggleStatus;
    RegisteredCall::CallOn(windowSetting, kWindowType, toggleStatus ? "Opened" : "Closed", Json::array(), kMissingLine,
                           kWho);
}
