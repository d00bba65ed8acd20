#pragma once
// The main-menu button that opens the garage. Lives on the button's object in the main menu for the
// whole run; wires the press to PressButton when it starts. The window is whatever carries a
// ShopCustomizeWindow component on `windowSkins`, reached by its type.

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;
class GameObject;

class GeneralButton_Skins : public Component {
public:
    GameObject* windowSkins = nullptr;
    Button* button = nullptr;  // found on this object when the component starts

    static void Describe(Fields<GeneralButton_Skins>& f);

    void Start() override;

    // Opens the window, or writes the missing window's error line and does nothing else.
    void PressButton();
};
