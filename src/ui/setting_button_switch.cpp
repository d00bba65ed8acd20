/*
 * Passes a name or a state straight on to the title and the two icons; it remembers neither, and a
 * part left unset is skipped.
 */
#include "ui/setting_button_switch.h"

#include "platform/engine/game_object.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/text.h"

void SettingButtonSwitch::Describe(Fields<SettingButtonSwitch>& f) {
    f("title", &SettingButtonSwitch::title);
    f("iconSwitchOn", &SettingButtonSwitch::iconSwitchOn);
    f("iconSwitchOff", &SettingButtonSwitch::iconSwitchOff);
    f.Method("SetTitle", &SettingButtonSwitch::SetTitle);
    f.Method("SetStatus", &SettingButtonSwitch::SetStatus);
}

void SettingButtonSwitch::SetTitle(const std::string& nameButton) {
    if (title) title->SetText(nameButton);
}

// With both icons set, a call leaves exactly one of them active, whatever they showed before.
void SettingButtonSwitch::SetStatus(bool status) {
    if (iconSwitchOn) iconSwitchOn->SetActive(status);
    if (iconSwitchOff) iconSwitchOff->SetActive(!status);
}
