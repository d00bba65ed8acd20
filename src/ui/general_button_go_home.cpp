/*
 * Turns a press of the button on its own object into a ChangeVisionMenus call on menuChanger, made
 * by registered name so that the MenuChanger class need not be included.
 */
#include "ui/general_button_go_home.h"

#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "ui/registered_call.h"

void GeneralButton_GoHome::Describe(Fields<GeneralButton_GoHome>& f) {
    f("menuChanger", &GeneralButton_GoHome::menuChanger);
    f.Method("PressButton", &GeneralButton_GoHome::PressButton);
}

void GeneralButton_GoHome::Start() {
    buttonGoHome = GetComponent<Button>();
    // With no Button on the object nothing is subscribed, but PressButton can still be called
    // directly.
    if (buttonGoHome) buttonGoHome->AddListener([this] { PressButton(); });
}

void GeneralButton_GoHome::PressButton() {
    RegisteredCall::CallOn(menuChanger, "MenuChanger", "ChangeVisionMenus", Json::array({true, false, false, false}),
                           "Component 'MenuChanger' is null", "GeneralButton_GoHome-PressButton");
}
