#pragma once
// A button that opens a web page (the privacy policy, the terms of use) in the player's browser.
// The address is configured in the scene. Sits on the button's object; lives with it.

#include <string>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;

class SettingButtonURL : public Component {
public:
    std::string URLLink;
    Button* buttonURL = nullptr;  // found on this object when the component starts

    static void Describe(Fields<SettingButtonURL>& f);

    void OpenURLLink();

    void Start() override;
};
