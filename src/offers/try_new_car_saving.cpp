/*
 * Runs the offer to keep the lent car. OpenWindow shows the picture of the variant that TryNewCar
 * stored and arms the buttons through init. A completed ad clears the stored loan flag, while a
 * skip gives the car back; both then fade the window and emit continueRequested. A failed ad only
 * arms the window again. The loan itself is kept in the settings store under TryNewCar's keys, so
 * this class has no copy of it.
 */
#include "offers/try_new_car_saving.h"

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "offers/offer_window.h"
#include "offers/try_new_car.h"
#include "services/ad_mediator.h"

void TryNewCarSaving::Describe(Fields<TryNewCarSaving>& f) {
    f("carVariants", &TryNewCarSaving::carVariants);
    f("imageCar", &TryNewCarSaving::imageCar);
    f("buttonSaveTestDriveCar", &TryNewCarSaving::buttonSaveTestDriveCar);
    f("buttonNoThanksSaveTestDriveCar", &TryNewCarSaving::buttonNoThanksSaveTestDriveCar);
    f("tryNewCar", &TryNewCarSaving::tryNewCar);
    f("cg", &TryNewCarSaving::cg);
    f("rewardedIsProcess", &TryNewCarSaving::rewardedIsProcess);
    f("rewardIsCollected", &TryNewCarSaving::rewardIsCollected);
    f("init", &TryNewCarSaving::init);
    f.Method("OpenWindow", &TryNewCarSaving::OpenWindow);
    f.Method("TapToSaveCar", &TryNewCarSaving::TapToSaveCar);
    f.Method("TapToSkipSaveCar", &TryNewCarSaving::TapToSkipSaveCar);
    f.Method("RewardedSaveCarComplete", &TryNewCarSaving::RewardedSaveCarComplete);
    f.Method("RewardedFailedSaveCar", &TryNewCarSaving::RewardedFailedSaveCar);
}

void TryNewCarSaving::Start() {
    if (!cg) cg = GetComponent<CanvasGroup>();
    OfferWindow::Hide(cg);
    if (buttonSaveTestDriveCar) buttonSaveTestDriveCar->AddListener([this] { TapToSaveCar(); });
    if (buttonNoThanksSaveTestDriveCar) buttonNoThanksSaveTestDriveCar->AddListener([this] { TapToSkipSaveCar(); });
}

// Null without a button, which OfferWindow::SetActive accepts, so callers need no check of their
// own.
GameObject* TryNewCarSaving::SkipButton() const {
    return buttonNoThanksSaveTestDriveCar ? buttonNoThanksSaveTestDriveCar->gameObject() : nullptr;
}

void TryNewCarSaving::OpenWindow() {
    // An old fade would keep lowering the opacity of the window that is being shown again.
    StopRoutine(fadeRoutine_);
    OfferWindow::Show(cg);
    OfferWindow::SetActive(SkipButton(), false);
    // Read from the store because TryNewCar's own index moves on once its window has faded. An
    // index without a picture hides them all.
    const int lent = SettingsStore::GetInt(TryNewCar::kLentIndexKey);
    for (int i = 0; i < static_cast<int>(carVariants.size()); ++i)
        OfferWindow::SetActive(carVariants[static_cast<size_t>(i)], i == lent);
    rewardIsCollected = false;
    StopRoutine(skipRoutine_);
    skipRoutine_ = StartRoutine(SkipDelay());
    init = true;
}

void TryNewCarSaving::TapToSaveCar() {
    if (AdMediator::RewardedIsReady() && AdMediator::Instance && init) {
        rewardedIsProcess = true;
        AdMediator::Instance->ShowRewardedAd("TestDriveSaveCar");
        // While the ad runs this also blocks the skip, which would otherwise take back the car
        // being paid for.
        init = false;
    }
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayClick();
}

void TryNewCarSaving::RewardedSaveCarComplete() {
    init = true;
    rewardedIsProcess = false;
    rewardIsCollected = true;
    // The car stays unlocked for good: nothing is left to take back.
    SettingsStore::SetInt(TryNewCar::kLentKey, 0);
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayCarWon();
    FadeOutAndContinue();
}

void TryNewCarSaving::TapToSkipSaveCar() {
    // Without this check a second tap on the fading window would emit continueRequested twice.
    if (!init) return;
    init = false;
    FadeOutAndContinue();
    if (tryNewCar) {
        tryNewCar->TakeBackLentCar();
    } else if (SettingsStore::GetInt(TryNewCar::kLentKey) == 1) {
        // Without the offer's garage groups the flag still goes, so the car is not taken twice.
        SettingsStore::SetInt(TryNewCar::kLentKey, 0);
    }
}

void TryNewCarSaving::RewardedFailedSaveCar() {
    // A late failure must not reopen an offer whose reward has already been given.
    if (rewardIsCollected) return;
    init = true;
    rewardedIsProcess = false;
    OfferWindow::SetActive(SkipButton(), true);
}

void TryNewCarSaving::FadeOutAndContinue() {
    StopRoutine(skipRoutine_);
    StopRoutine(fadeRoutine_);
    fadeRoutine_ = StartRoutine(FadeOut());
    // Emitted as the fade starts, not when it ends, so the listener's flow can go on while the
    // window is still disappearing.
    continueRequested.Emit();
}

Routine TryNewCarSaving::SkipDelay() {
    co_await Wait::Seconds{OfferWindow::kSkipDelay};
    // If a video is running when the delay ends, the button stays hidden until
    // RewardedFailedSaveCar shows it.
    if (!rewardedIsProcess) OfferWindow::SetActive(SkipButton(), true);
}

Routine TryNewCarSaving::FadeOut() {
    for (float t = 0; t < 1;) {
        t += 2 * Time::deltaTime;
        // Half a second in all, with the last step held at exactly 1 so the window ends fully
        // transparent.
        OfferWindow::FadeStep(cg, t < 1 ? t : 1);
        co_await Wait::Frames{1};
    }
}
