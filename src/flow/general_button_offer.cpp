/*
 * Shows progress towards the event car as a bar and a percentage, and opens the event window on a
 * press. Start wires the press and refreshes once; after that the display changes only when
 * UpdateProgress is called again. Ownership comes from the garage's productAccess map and is kept
 * in access, which hides the object.
 */
#include "flow/general_button_offer.h"

#include <string>

#include "core/global_variables.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/hongqi_event.h"

namespace {
// The event car: prize-room body 3.
constexpr const char* kEventCarKey = "Category0.G2.P3";
}  // namespace

void GeneralButton_Offer::Describe(Fields<GeneralButton_Offer>& f) {
    f("windowOffer", &GeneralButton_Offer::windowOffer);
    f("progressBarFill", &GeneralButton_Offer::progressBarFill);
    f("progresBarValue", &GeneralButton_Offer::progresBarValue);
    f("access", &GeneralButton_Offer::access);
    f("needLevelToGetCar", &GeneralButton_Offer::needLevelToGetCar);
    f.Method("PressButton", &GeneralButton_Offer::PressButton);
    f.Method("UpdateProgress", &GeneralButton_Offer::UpdateProgress);
}

void GeneralButton_Offer::Start() {
    button = GetComponent<Button>();
    if (button) button->AddListener([this] { PressButton(); });
    UpdateProgress();
}

void GeneralButton_Offer::PressButton() {
    // A null object, a destroyed one and one without the component all end in the same error line.
    auto* window = windowOffer && !windowOffer->IsDestroyed() ? windowOffer->GetComponent<HongqiEvent>() : nullptr;
    if (!window) {
        Log::Error("Component 'HongqiEvent' is null");
        return;
    }
    window->Opened();
}

float GeneralButton_Offer::ProgressFor(int32_t level, int32_t needLevelToGetCar) {
    // No levels to go means the car is already in reach (and avoids dividing by zero).
    if (needLevelToGetCar <= 0) return 1;
    // With 30 levels needed, level 1 gives 0, level 16 gives 15/30 = 0.5 and level 31 is the first
    // to fill the bar. Level 0 would give a negative value, which the clamp turns into 0.
    return Mathf::Clamp01(static_cast<float>(level - 1) / static_cast<float>(needLevelToGetCar));
}

void GeneralButton_Offer::UpdateProgress() {
    const float fill = ProgressFor(GlobalVariables::levelOfGame, needLevelToGetCar);
    if (progressBarFill) progressBarFill->SetFillAmount(fill);
    // The cast drops the fraction, so level 30 of the default setting (29/30) reads 96%, not 97%.
    if (progresBarValue) progresBarValue->SetText(std::to_string(static_cast<int>(fill * 100)) + "%");
    // Looked up with find, so a missing key counts as not owned and adds no entry to the map.
    auto owned = SettingShopCustomize::productAccess.find(kEventCarKey);
    if (owned != SettingShopCustomize::productAccess.end() && owned->second) access = true;
    if (access) gameObject()->SetActive(false);
}
