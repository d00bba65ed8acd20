#pragma once
// The face of an on/off button of the settings window: an optional title and two icons, one shown
// for on and the other for off. Sits beside the button; the settings window sets it.

#include <string>

#include "platform/engine/component.h"

template <class T>
class Fields;
class GameObject;
class Text;

class SettingButtonSwitch : public Component {
public:
    Text* title = nullptr;
    GameObject* iconSwitchOn = nullptr;
    GameObject* iconSwitchOff = nullptr;

    static void Describe(Fields<SettingButtonSwitch>& f);

    void SetTitle(const std::string& nameButton);
    void SetStatus(bool status);
};
