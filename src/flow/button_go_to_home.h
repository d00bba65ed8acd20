#pragma once
// The restart button of the race screen: once per race it asks for the "Restart" interstitial and
// restarts the race. Lives on the button's object in the race menu for the whole run; the race
// controller arms it through the class-level `activity` when a race starts.

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;
class GameController;

class ButtonGoToHome : public Component {
public:
    static inline bool activity = false;

    GameController* gameController = nullptr;
    Button* buttonGoToHome = nullptr;  // found on this object when the component starts

    static void Describe(Fields<ButtonGoToHome>& f);
    static void ResetActivity() { activity = false; }

    void Start() override;

    // Does nothing unless armed; then disarms, asks for the interstitial and restarts the race.
    void PressButton();
};
