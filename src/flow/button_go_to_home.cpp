/*
 * Lets one press per race end it and return to the menu. The class-level `activity` is the latch:
 * it must be set from outside before a press counts, and PressButton clears it at once.
 */
#include "flow/button_go_to_home.h"

#include "flow/game_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "services/ad_mediator.h"

namespace {
// `activity` outlives each component instance, so its reset is registered with Statics instead of
// resting on a constructor.
const bool kResetRegistered = Statics::Register(&ButtonGoToHome::ResetActivity);
constexpr const char* kWho = "ButtonGoToHome-PressButton";
}  // namespace

void ButtonGoToHome::Describe(Fields<ButtonGoToHome>& f) {
    f.Static("activity", &ButtonGoToHome::activity);
    f("gameController", &ButtonGoToHome::gameController);
    f.Method("PressButton", &ButtonGoToHome::PressButton);
}

void ButtonGoToHome::Start() {
    buttonGoToHome = GetComponent<Button>();
    if (buttonGoToHome) buttonGoToHome->AddListener([this] { PressButton(); });
}

void ButtonGoToHome::PressButton() {
    if (!activity) return;
    // Cleared before the calls below, so a second press during them finds the button already
    // disarmed.
    activity = false;
    // The game goes on without an interstitial; say so and restart anyway.
    if (AdMediator::Instance) AdMediator::Instance->ShowInterstitial("Restart");
    else Log::Warning(std::string(kWho) + "-interstitial not shown: no AdMediator in the scene");
    if (gameController) gameController->RestartGame();
    else Log::Error("Component 'GameController' is null");
}
