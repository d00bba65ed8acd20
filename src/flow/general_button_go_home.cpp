/*
 * Sends a press of the button on this object to MenuChanger, which does the actual switching of
 * panels and objects.
 */
#include "flow/general_button_go_home.h"

#include "flow/menu_changer.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"

void GeneralButton_GoHome::Describe(Fields<GeneralButton_GoHome>& f) {
    f("menuChanger", &GeneralButton_GoHome::menuChanger);
    f.Method("PressButton", &GeneralButton_GoHome::PressButton);
}

void GeneralButton_GoHome::Start() {
    buttonGoHome = GetComponent<Button>();
    if (buttonGoHome) buttonGoHome->AddListener([this] { PressButton(); });
}

void GeneralButton_GoHome::PressButton() {
    // MenuChanger skips panels that already are in the requested state, so pressing again does not
    // reopen the main menu.
    if (menuChanger) menuChanger->ChangeVisionMenus(true, false, false, false);
    else Log::Error("Component 'MenuChanger' is null");
}
