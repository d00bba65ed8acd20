#pragma once
// A free-standing slide toggle for other panels: a press flips it and slides its handle to the new
// side, with the button disabled until the slide has ended, so a second press cannot interrupt it.
// The slider is the filled image on the object's first child (0 off, 1 on). Placed by scenes.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

template <class T>
class Fields;
class Button;
class Image;

class Switch : public Component {
public:
    Image* switchHandle = nullptr;
    std::string switchOn;  // the handle's picture when on / off
    std::string switchOff;
    bool isOn = false;
    Button* button = nullptr;  // found on this object when the component starts
    Image* slider = nullptr;   // the first child's image, found when the component starts

    static void Describe(Fields<Switch>& f);

    void OnClickSwitchButton();

    void Start() override;

private:
    Routine Slide();
};
