/*
 * Offers a prize car once enough levels are completed, and hands over its body and wheels when the
 * player claims it. Start seeds the stored flags, decides whether the main screen shows the offer
 * and wires the buttons; Opened refreshes the progress display and the claim button.
 * PressGetCarButton opens and selects both products, records the claim and closes the window. The
 * current level and the stored taken flag drive what is shown.
 */
#include "progression/hongqi_event.h"

#include <algorithm>
#include <string>

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "core/global_variables.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/shop_customize_groups.h"
#include "localization/system_localization.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics_services.h"
#include "ui/show_hide_window_animator.h"
#include "ui/system_windows_manager.h"

namespace {
constexpr const char* kTakenKey = "CollectionGetCarHongqi";
constexpr const char* kGuardKey = "CollectionHongqi";
constexpr int kPrizeRoomGroup = 2;

void SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}
}  // namespace

void HongqiEvent::Describe(Fields<HongqiEvent>& f) {
    f("windowsAnimator", &HongqiEvent::windowsAnimator);
    f("windowsManager", &HongqiEvent::windowsManager);
    f("closeButton", &HongqiEvent::closeButton);
    f("getCarButton", &HongqiEvent::getCarButton);
    f("getCarButtonLocked", &HongqiEvent::getCarButtonLocked);
    f("buttonOnMainScreen", &HongqiEvent::buttonOnMainScreen);
    f("progressBarFill", &HongqiEvent::progressBarFill);
    f("progresBarValue", &HongqiEvent::progresBarValue);
    f("progresCountValue", &HongqiEvent::progresCountValue);
    f("groupProductCar", &HongqiEvent::groupProductCar);
    f("groupProductWheels", &HongqiEvent::groupProductWheels);
    f("groupCategoryCar", &HongqiEvent::groupCategoryCar);
    f("groupCategoryWheels", &HongqiEvent::groupCategoryWheels);
    f("SCG", &HongqiEvent::SCG);
    f("needLevelToGetCar", &HongqiEvent::needLevelToGetCar);
    f.Method("Opened", &HongqiEvent::Opened);
    f.Method("Closed", &HongqiEvent::Closed);
    f.Method("PressGetCarButton", &HongqiEvent::PressGetCarButton);
}

void HongqiEvent::Start() {
    // Runs once per settings store: the guard key marks the taken flag as initialised, so later
    // starts leave a recorded claim alone.
    if (SettingsStore::GetInt(kGuardKey) != 1) {
        SettingsStore::SetInt(kTakenKey, 0);
        SettingsStore::SetInt(kGuardKey, 1);
    }
    // On levels 1 and 2 the main screen button is left as the scene set it.
    if (GlobalVariables::levelOfGame > 2) {
        if (CarTaken()) {
            SetActive(buttonOnMainScreen, false);
        } else {
            SetActive(buttonOnMainScreen, true);
            SetProgress();
            CheckProgress();
        }
    }
    if (closeButton) closeButton->AddListener([this] { Closed(); });
    if (getCarButton) getCarButton->AddListener([this] { PressGetCarButton(); });
    // The manager must be looked up before the animator is initialised with it.
    if (!windowsManager) windowsManager = World::Current()->FindObjectOfType<SystemWindowsManager>();
    if (windowsAnimator) windowsAnimator->Initialization(windowsManager);
    else Log::Error("Component 'ShowHideWindowAnimator' is null");
}

void HongqiEvent::Opened() {
    if (!windowsAnimator) {
        Log::Error("Component 'ShowHideWindowAnimator' is null");
        return;
    }
    if (!windowsManager) windowsManager = World::Current()->FindObjectOfType<SystemWindowsManager>();
    // Without a manager the window is shown directly instead of waiting its turn in the queue.
    if (windowsManager) windowsManager->AddWindowsToQueue(windowsAnimator);
    else windowsAnimator->ShowWindow();
    SetProgress();
    CheckProgress();
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}

void HongqiEvent::Closed() {
    if (windowsAnimator) windowsAnimator->HideWindow();
    // The car's body and wheels may be new: the garage's upgrade buttons follow the selection.
    if (SCG)
        for (int category = 0; category < 3; ++category) SCG->UpdateButtonUpgrade(category);
}

float HongqiEvent::ProgressFor(int32_t level, int32_t need) {
    // No levels to go means the car is in reach (and avoids dividing by zero).
    if (need <= 0) return 1;
    // The current level is not finished yet, so level - 1 levels count: at level 6 with 20 needed
    // the result is 5 / 20 = 0.25. Levels beyond the goal stay at 1.
    return Mathf::Clamp01(static_cast<float>(level - 1) / static_cast<float>(need));
}

void HongqiEvent::SetProgress() {
    const int32_t level = GlobalVariables::levelOfGame;
    const float p = ProgressFor(level, needLevelToGetCar);
    if (progressBarFill) progressBarFill->SetFillAmount(p);
    // The cast cuts the fraction off rather than rounding: 199 of 200 levels shows 99%, not 100%.
    if (progresBarValue) progresBarValue->SetText(std::to_string(static_cast<int>(p * 100)) + "%");
    if (progresCountValue && SystemLocalization::Instance) {
        // std::clamp needs its upper bound to be no lower than 0, so a negative requirement
        // becomes 0. At level 25 with 20 needed the text gets 20 of 20.
        const int32_t need = std::max(needLevelToGetCar, 0);
        progresCountValue->SetText(
            SystemLocalization::Instance->GetKeyLevelCompletedIsAll(std::clamp(level - 1, 0, need), need));
    }
}

// Shows either the locked face or the claim button, never both. PressGetCarButton does not test
// the level itself, so this visibility is what ties the claim to the progress.
void HongqiEvent::CheckProgress() {
    const bool reached = GlobalVariables::levelOfGame - 1 >= needLevelToGetCar;
    SetActive(getCarButtonLocked, !reached);
    if (getCarButton) SetActive(getCarButton->gameObject(), reached);
}

void HongqiEvent::PressGetCarButton() {
    if (!groupProductCar || !groupProductWheels || !groupCategoryCar || !groupCategoryWheels) {
        // Without the garage the car cannot be given: keep the offer rather than take it unpaid.
        Log::Error("HongqiEvent-PressGetCarButton-Prize Room group or category is null");
        return;
    }
    if (SCG) SCG->Initialization();
    // Each product is opened before it is selected, body first and then wheels, both in the same
    // group.
    groupProductCar->SetOpenedProduct(kCarBody);
    groupCategoryCar->ChangeSelectedProduct(kPrizeRoomGroup, kCarBody);
    groupProductWheels->SetOpenedProduct(kCarWheels);
    groupCategoryWheels->ChangeSelectedProduct(kPrizeRoomGroup, kCarWheels);
    AnalyticsServices::Instance().SendDesignEvent("AddFeatures", "Hougqi:Complete");
    // Recorded only after both products are handed over; from then on Start hides the main screen
    // button.
    SettingsStore::SetInt(kTakenKey, 1);
    SetActive(buttonOnMainScreen, false);
    // Must follow the selection changes, because Closed refreshes the garage's upgrade buttons
    // from them.
    Closed();
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayCollect();
}

// Any nonzero value counts as taken; Start writes the initial 0.
bool HongqiEvent::CarTaken() { return SettingsStore::GetInt(kTakenKey) != 0; }
