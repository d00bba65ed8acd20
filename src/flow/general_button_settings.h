#pragma once
// The main-menu button of the settings window. Lives on the button's object in the main menu for
// the whole run; wires the press to PressButton when it starts. With `toggle` set it alternates
// between opening and closing the window. The window is whatever carries a SettingsWindow_Original
// component on `windowSetting`.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

template <class T>
class Fields;
class Button;
class GameObject;

class GeneralButton_Settings : public Component {
public:
    GameObject* windowSetting = nullptr;
    Button* button = nullptr;  // found on this object when the component starts
    bool toggle = false;
    Color colorA = Color::white;  // kept for the artwork; not used
    Color colorB = Color::white;
    bool toggleStatus = false;

    static void Describe(Fields<GeneralButton_Settings>& f);

    void Start() override;

    // Opens the window (or, with `toggle`, opens and closes it on alternate presses); a missing
    // window writes its error line and changes nothing else.
    void PressButton();
};
