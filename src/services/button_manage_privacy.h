#pragma once
// The settings window's "manage privacy" button: a press opens the consent service's dialog for a
// player who has answered it before, where the answer can be changed. The game keeps no consent
// state: the service does. Sits on the button's object in the settings window; lives with it.

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;

class ButtonManagePrivacy : public Component {
public:
    Button* buttonManage = nullptr;  // found on this object when the component starts

    static void Describe(Fields<ButtonManagePrivacy>& f);

    // An error from the dialog (the flow does not apply here, or it is up already) changes nothing.
    void LoadAndShowCmpFlow();

    void Start() override;
};
