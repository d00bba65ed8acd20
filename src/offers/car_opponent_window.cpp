/*
 * Drives the offer through a few flags. OpenWindow picks the lost or won layout, resets the flags
 * and starts the delay that brings out the skip button. A claim tap asks for a video in
 * RequestVideo, and the matching Rewarded method then either hands over the car or shows the skip
 * button. init gates the taps: it is down from a video request until its result, and after a skip.
 * Skips and completed videos end alike, with a fade-out followed by a done signal.
 */
#include "offers/car_opponent_window.h"

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "core/global_variables.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "offers/offer_window.h"
#include "services/ad_mediator.h"

namespace {
GameObject* ObjectOf(Button* button) { return button ? button->gameObject() : nullptr; }
}  // namespace

void CarOpponentWindow::Describe(Fields<CarOpponentWindow>& f) {
    f("textLevelFailed", &CarOpponentWindow::textLevelFailed);
    f("textYouWin", &CarOpponentWindow::textYouWin);
    f("textSpecialOffer", &CarOpponentWindow::textSpecialOffer);
    f("textTakeTestDrive", &CarOpponentWindow::textTakeTestDrive);
    f("textSuperPrize", &CarOpponentWindow::textSuperPrize);
    f("buttonClaimTestDrive", &CarOpponentWindow::buttonClaimTestDrive);
    f("buttonClaimPrize", &CarOpponentWindow::buttonClaimPrize);
    f("buttonNoThanksTestDrive", &CarOpponentWindow::buttonNoThanksTestDrive);
    f("buttonNoThanksPrize", &CarOpponentWindow::buttonNoThanksPrize);
    f("windowsBlow", &CarOpponentWindow::windowsBlow);
    f("groupProductCar", &CarOpponentWindow::groupProductCar);
    f("groupCategoryCar", &CarOpponentWindow::groupCategoryCar);
    f("cg", &CarOpponentWindow::cg);
    f("rewardedIsProcess", &CarOpponentWindow::rewardedIsProcess);
    f("rewardIsCollected", &CarOpponentWindow::rewardIsCollected);
    f("init", &CarOpponentWindow::init);
    f.Method("OpenWindow", &CarOpponentWindow::OpenWindow);
    f.Method("TapToTestDrive", &CarOpponentWindow::TapToTestDrive);
    f.Method("TapToGetCar", &CarOpponentWindow::TapToGetCar);
    f.Method("TapToSkipTestDrive", &CarOpponentWindow::TapToSkipTestDrive);
    f.Method("TapToSkipPrize", &CarOpponentWindow::TapToSkipPrize);
    f.Method("RewardedTestDriveComplete", &CarOpponentWindow::RewardedTestDriveComplete);
    f.Method("RewardedGetCarComplete", &CarOpponentWindow::RewardedGetCarComplete);
    f.Method("RewardedFailedTestDrive", &CarOpponentWindow::RewardedFailedTestDrive);
    f.Method("RewardedFailedPrize", &CarOpponentWindow::RewardedFailedPrize);
}

void CarOpponentWindow::Start() {
    if (!cg) cg = GetComponent<CanvasGroup>();
    OfferWindow::Hide(cg);
    if (buttonClaimTestDrive) buttonClaimTestDrive->AddListener([this] { TapToTestDrive(); });
    if (buttonClaimPrize) buttonClaimPrize->AddListener([this] { TapToGetCar(); });
    if (buttonNoThanksTestDrive) buttonNoThanksTestDrive->AddListener([this] { TapToSkipTestDrive(); });
    if (buttonNoThanksPrize) buttonNoThanksPrize->AddListener([this] { TapToSkipPrize(); });
}

void CarOpponentWindow::OpenWindow(bool levelIsWin) {
    // On other levels the call changes nothing and no done signal follows, so the caller must not
    // wait for one.
    if (GlobalVariables::levelOfGame != kLevel) return;
    levelIsWin_ = levelIsWin;
    OfferWindow::SetActive(textLevelFailed, !levelIsWin);
    OfferWindow::SetActive(textSpecialOffer, !levelIsWin);
    OfferWindow::SetActive(textTakeTestDrive, !levelIsWin);
    OfferWindow::SetActive(ObjectOf(buttonClaimTestDrive), !levelIsWin);
    OfferWindow::SetActive(textYouWin, levelIsWin);
    OfferWindow::SetActive(textSuperPrize, levelIsWin);
    OfferWindow::SetActive(ObjectOf(buttonClaimPrize), levelIsWin);
    OfferWindow::SetActive(ObjectOf(buttonNoThanksTestDrive), false);
    OfferWindow::SetActive(ObjectOf(buttonNoThanksPrize), false);
    // A fade left over from an earlier closing would go on changing cg after Show, so it is
    // stopped first.
    StopRoutine(fadeRoutine_);
    OfferWindow::Show(cg);
    rewardIsCollected = false;
    rewardedIsProcess = false;
    StopRoutine(skipRoutine_);
    skipRoutine_ = StartRoutine(SkipDelay());
    init = true;
}

void CarOpponentWindow::RequestVideo(const char* key) {
    // With no video ready the flags stay as they are: the window still takes taps and the press
    // gets just its haptic and click.
    if (AdMediator::RewardedIsReady() && AdMediator::Instance && init) {
        rewardedIsProcess = true;
        AdMediator::Instance->ShowRewardedAd(key);
        init = false;
    }
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayClick();
}

void CarOpponentWindow::TapToTestDrive() { RequestVideo("TestDrive"); }

void CarOpponentWindow::TapToGetCar() { RequestVideo("GetOpponentCar"); }

void CarOpponentWindow::TapToSkipTestDrive() {
    // The first tap lowers init, so a second one during the fade cannot emit the signal again.
    if (!init) return;
    init = false;
    FadeOut();
    testDriveDone.Emit();
}

void CarOpponentWindow::TapToSkipPrize() {
    if (!init) return;
    init = false;
    FadeOut();
    getCarDone.Emit();
}

// The two steps are independent: a null group logs an error and the other step still runs.
void CarOpponentWindow::GiveOpponentCar() {
    if (groupProductCar) groupProductCar->SetOpenedProduct(kOpponentCarProduct);
    else Log::Error("Component 'GroupProduct' is null");
    if (groupCategoryCar) groupCategoryCar->ChangeSelectedProduct(kOpponentCarGroup, kOpponentCarProduct);
    else Log::Error("Component 'GroupsCategory' is null");
}

void CarOpponentWindow::RewardedTestDriveComplete() {
    rewardIsCollected = true;
    init = true;
    rewardedIsProcess = false;
    GiveOpponentCar();
    SettingsStore::SetInt(kTestDriveKey, 1);
    // The retried race runs against the opponent in normal mode.
    SettingsStore::SetInt("HM-5", 0);
    FadeOut();
    // Emitted last, so that listeners find the car handed over and both settings written.
    testDriveDone.Emit();
}

void CarOpponentWindow::RewardedGetCarComplete() {
    rewardIsCollected = true;
    init = true;
    rewardedIsProcess = false;
    GiveOpponentCar();
    SettingsStore::SetInt(kTestDriveKey, 2);
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayCarWon();
    FadeOut();
    getCarDone.Emit();
}

// A failure reported after the reward was collected is ignored. Otherwise the skip button appears
// at once, because SkipDelay may have run out during the video without showing it.
void CarOpponentWindow::RewardedFailed(Button* skip) {
    if (rewardIsCollected) return;
    init = true;
    rewardedIsProcess = false;
    OfferWindow::SetActive(ObjectOf(skip), true);
}

void CarOpponentWindow::RewardedFailedTestDrive() { RewardedFailed(buttonNoThanksTestDrive); }

void CarOpponentWindow::RewardedFailedPrize() { RewardedFailed(buttonNoThanksPrize); }

// Null groups are passed over without a log line here, and kTestDriveKey keeps its value.
void CarOpponentWindow::TakeBackOpponentCar() {
    if (groupProductCar) groupProductCar->RevokeOpenedProduct(kOpponentCarProduct);
    if (groupCategoryCar) groupCategoryCar->ChangeSelectedProduct(0, 0);
}

void CarOpponentWindow::FadeOut() {
    // Without this the delay could still bring out the skip button in a window that is fading
    // away.
    StopRoutine(skipRoutine_);
    StopRoutine(fadeRoutine_);
    fadeRoutine_ = StartRoutine(FadeOutRoutine());
}

Routine CarOpponentWindow::SkipDelay() {
    co_await Wait::Seconds{OfferWindow::kSkipDelay};
    // Checked once, when the delay ends: if a video is running the button stays hidden, and
    // showing it is left to RewardedFailed.
    if (!rewardedIsProcess) OfferWindow::SetActive(ObjectOf(levelIsWin_ ? buttonNoThanksPrize : buttonNoThanksTestDrive), true);
}

Routine CarOpponentWindow::FadeOutRoutine() {
    for (float t = 0; t < 1;) {
        // Doubling deltaTime makes the fade last about half a second. At 0.04 seconds a frame t
        // grows by 0.08 and reaches 1.04 on the 13th step, which is passed on as 1 so that the
        // fade stops exactly at its end.
        t += 2 * Time::deltaTime;
        OfferWindow::FadeStep(cg, t < 1 ? t : 1);
        co_await Wait::Frames{1};
    }
}
