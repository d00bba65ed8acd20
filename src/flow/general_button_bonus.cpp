#include "flow/general_button_bonus.h"

#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"
#include "platform/ui/button.h"

void GeneralButton_Bonus::Describe(Fields<GeneralButton_Bonus>& f) {
    f("windowBonus", &GeneralButton_Bonus::windowBonus);
    f.Method("PressButton", &GeneralButton_Bonus::PressButton);
}

void GeneralButton_Bonus::Start() {
    button = GetComponent<Button>();
    if (button) button->AddListener([this] { PressButton(); });
}

void GeneralButton_Bonus::PressButton() {
    RegisteredCall::CallOn(windowBonus, "OfflineRewardWindow", "Opened", Json::array(), "Component 'SettingWindows' is null", "GeneralButton_Bonus-PressButton");
}
