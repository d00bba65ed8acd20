/*
 * Turns a click on the Button of the same object into a call that opens a window known here only
 * by its registered type name.
 */
#include "flow/general_button_all_level.h"

#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"
#include "platform/ui/button.h"

void GeneralButton_AllLevel::Describe(Fields<GeneralButton_AllLevel>& f) {
    f("windowAllLevel", &GeneralButton_AllLevel::windowAllLevel);
    f.Method("PressButton", &GeneralButton_AllLevel::PressButton);
}

void GeneralButton_AllLevel::Start() {
    button = GetComponent<Button>();
    if (button) button->AddListener([this] { PressButton(); });
}

void GeneralButton_AllLevel::PressButton() {
    // Both names are plain strings, so a rename elsewhere still compiles here.
    RegisteredCall::CallOn(windowAllLevel, "AllLevelWindow", "Opened", Json::array(), "Component 'AllLevelWindow' is null", "GeneralButton_AllLevel-PressButton");
}
