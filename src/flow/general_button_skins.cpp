#include "flow/general_button_skins.h"

#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"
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
    RegisteredCall::CallOn(windowSkins, "ShopCustomizeWindow", "Opened", Json::array(), "Component 'SettingWindows' is null", "GeneralButton_Skins-PressButton");
}
