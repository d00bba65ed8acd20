#pragma once
// The button that takes the player from the race or finish screen back to the main menu panels.
// Lives on the button's object for the whole run; wires the press to PressButton when it starts.

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;
class GameObject;
class MenuChanger;

class GeneralButton_GoHome : public Component {
public:
    MenuChanger* menuChanger = nullptr;
    Button* buttonGoHome = nullptr;     // found on this object when the component starts

    static void Describe(Fields<GeneralButton_GoHome>& f);

    void Start() override;

    // Main menu shown; race menu, finish menu and menu objects hidden.
    void PressButton();
};
