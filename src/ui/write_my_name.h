#pragma once
// Lets the player rename themselves: a press on the name standing above the car in the main menu
// opens the system's on-screen keyboard with the current name; a confirmed keyboard stores and shows
// the new name, a cancelled one changes nothing. Placed on the main menu's name canvas; lives with it.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class OnScreenKeyboard;
class Text;

class WriteMyName : public Component {
public:
    static constexpr int kNameLimit = 12;

    std::shared_ptr<OnScreenKeyboard> claviature;  // the open keyboard, or none
    Text* txt = nullptr;                           // configured by the artwork, not used
    Text* playerNameField = nullptr;               // the name in the 3D scene
    std::string currentName;

    static void Describe(Fields<WriteMyName>& f);

    void Start() override;
    void Update() override;

    // Only in the menu: while a race runs a press on the name does nothing.
    void OpenKeyboard();
};
