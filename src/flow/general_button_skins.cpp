/*
 * Opens the garage window when the button on this object is clicked, looking the window up afresh
 * at each press instead of keeping a pointer to it.
 */
#include "flow/general_button_skins.h"

#include "garage/shop_customize_window.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"

void GeneralButton_Skins::Describe(Fields<GeneralButton_Skins>& f) {
    f("windowSkins", &GeneralButton_Skins::windowSkins);
    f.Method("PressButton", &GeneralButton_Skins::PressButton);
}

void GeneralButton_Skins::Start() {
    button = GetComponent<Button>();
    if (button) button->AddListener([this] { PressButton(); });
}

void GeneralButton_Skins::PressButton() {
    // An unassigned object and an object without the component both give null here and share the
    // error path.
    ShopCustomizeWindow* window = windowSkins ? windowSkins->GetComponent<ShopCustomizeWindow>() : nullptr;
    if (!window) {
        Log::Error("Component 'SettingWindows' is null");
        return;
    }
    window->Opened();
}
