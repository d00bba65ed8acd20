#pragma once
// The main-menu button that opens the car-part collection. Lives on the button's object in the main menu for the
// whole run; wires the press to PressButton when it starts.

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;
class CollectionWindow;

class GeneralButton_Collection : public Component {
public:
    CollectionWindow* windowCollection = nullptr;
    Button* button = nullptr;  // found on this object when the component starts

    static void Describe(Fields<GeneralButton_Collection>& f);

    void Start() override;

    // Opens the window, or writes the missing window's error line and does nothing else.
    void PressButton();
};
