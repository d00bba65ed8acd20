/*
 * Moves a filled image to the side named by isOn and then swaps the handle's picture. A press
 * flips isOn, locks the button and starts the Slide routine, which steps the fill once a frame and
 * unlocks the button at its end.
 */
#include "ui/switch.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

void Switch::Describe(Fields<Switch>& f) {
    f("switchHandle", &Switch::switchHandle);
    f("switchOn", &Switch::switchOn);
    f("switchOff", &Switch::switchOff);
    f("isOn", &Switch::isOn);
    f.Method("OnClickSwitchButton", &Switch::OnClickSwitchButton);
}

void Switch::Start() {
    button = GetComponent<Button>();
    // Without a child the slider stays null, and a press then swaps the picture with no slide.
    if (transform()->childCount() > 0) slider = transform()->GetChild(0)->gameObject()->GetComponent<Image>();
    if (button) button->AddListener([this] { OnClickSwitchButton(); });
}

void Switch::OnClickSwitchButton() {
    isOn = !isOn;
    if (button) button->interactable = false;
    StartRoutine(Slide());
}

Routine Switch::Slide() {
    const float target = isOn ? 1.0f : 0.0f;
    // A full slide takes about a tenth of a second: frames of 0.02 s give steps of 0.2, so about
    // five cross from 0 to 1.
    while (slider && slider->fillAmount() != target) {
        // Before the smoothing has a value, the plain frame time stands in.
        const float step = 10 * (Time::smoothDeltaTime > 0 ? Time::smoothDeltaTime : Time::deltaTime);
        const float value = slider->fillAmount();
        // The slider keeps within 0..1, so the last step lands on the target exactly.
        slider->SetFillAmount(target > value ? value + step : value - step);
        co_await Wait::Frames(1);
    }
    if (switchHandle) switchHandle->SetSprite(isOn ? switchOn : switchOff);
    co_await Wait::EndOfFrame{};
    if (button) button->interactable = true;
}
