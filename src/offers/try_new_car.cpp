/*
 * Runs the offer that lends a car for a rewarded ad. Start restores the offered index from the
 * settings store, and OpenWindow refreshes ownership, picks a variant and arms the buttons through
 * init. A tap on either button disarms them, and the ad's outcome methods arm them again. A skip
 * and a completed ad both fade the window, bring the controls back and emit the signals. The loan
 * is written to the settings store, from which TakeBackLentCar later undoes it.
 */
#include "offers/try_new_car.h"

#include <string>

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "core/global_variables.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "offers/offer_window.h"
#include "services/ad_mediator.h"

namespace {
// The registration is a side effect of initialising this constant; Start names it only so that it
// counts as used.
const bool kStaticsRegistered = Statics::Register(&TryNewCar::ResetStatics);

void ClickFeedback() {
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayClick();
}
}  // namespace

void TryNewCar::ResetStatics() { offerReady = false; }

void TryNewCar::Describe(Fields<TryNewCar>& f) {
    f("carVariants", &TryNewCar::carVariants);
    f("indexForTry", &TryNewCar::indexForTry);
    f("imageCar", &TryNewCar::imageCar);
    f("buttonClaimTestDrive", &TryNewCar::buttonClaimTestDrive);
    f("buttonNoThanksTestDrive", &TryNewCar::buttonNoThanksTestDrive);
    f("controller", &TryNewCar::controller);
    f("groupProductCar1", &TryNewCar::groupProductCar1);
    f("groupProductCar2", &TryNewCar::groupProductCar2);
    f("groupProductCar3", &TryNewCar::groupProductCar3);
    f("groupCategoryCar", &TryNewCar::groupCategoryCar);
    f("cg", &TryNewCar::cg);
    f("rewardedIsProcess", &TryNewCar::rewardedIsProcess);
    f("rewardIsCollected", &TryNewCar::rewardIsCollected);
    f("init", &TryNewCar::init);
    f.Static("offerReady", &TryNewCar::offerReady);
    f.Method("ReadyToOpen", &TryNewCar::ReadyToOpen);
    f.Method("OpenWindow", &TryNewCar::OpenWindow);
    f.Method("TapToTestDrive", &TryNewCar::TapToTestDrive);
    f.Method("TapToSkipTestDrive", &TryNewCar::TapToSkipTestDrive);
    f.Method("RewardedTestDriveComplete", &TryNewCar::RewardedTestDriveComplete);
    f.Method("RewardedFailedTestDrive", &TryNewCar::RewardedFailedTestDrive);
}

void TryNewCar::Start() {
    (void)kStaticsRegistered;
    if (!cg) cg = GetComponent<CanvasGroup>();
    OfferWindow::Hide(cg);
    if (buttonClaimTestDrive) buttonClaimTestDrive->AddListener([this] { TapToTestDrive(); });
    if (buttonNoThanksTestDrive) buttonNoThanksTestDrive->AddListener([this] { TapToSkipTestDrive(); });
    // Sized before CheckAccessCarSkin, which fills only the slots that exist.
    accessCarSkin.assign(carVariants.size(), false);
    CheckAccessCarSkin();
    if (!SettingsStore::HasKey(kTryCarKey)) SettingsStore::SetInt(kTryCarKey, 0);
    indexForTry = SettingsStore::GetInt(kTryCarKey);
    // Must precede the search, because FindNewIndex can only lower this flag: set afterwards, it
    // would announce an offer even with every car owned.
    offerReady = true;
    FindNewIndex();
}

// Lets through even levels that are not multiples of five: 2, 4, 6, 8 and 12 pass, 10 and 20 do
// not.
bool TryNewCar::ReadyToOpen() const {
    const int32_t level = GlobalVariables::levelOfGame;
    return offerReady && level % 2 == 0 && level % 5 != 0 && level != 1;
}

void TryNewCar::CheckAccessCarSkin() {
    for (size_t i = 0; i < accessCarSkin.size(); ++i) {
        // Keeps a picture list longer than the table from reading past its end; the extra pictures
        // count as not owned.
        const bool inTable = i < kVariants.size();
        accessCarSkin[i] = inTable && SettingShopCustomize::IsProductOpened(
                                          SettingShopCustomize::ProductKey(0, kVariants[i].group, kVariants[i].product));
    }
}

// Keeps the current index if its car is not owned, else walks forward and wraps at the end. With
// index 15 owned and 0 free it stops at 0 after one wrap. A free car is found within one wrap, so
// the higher counts are reached only when all are owned: the fourth wrap clears offerReady, and
// the fifth ends the loop at index 0.
void TryNewCar::FindNewIndex() {
    const int count = static_cast<int>(accessCarSkin.size());
    if (indexForTry >= count || indexForTry < 0) indexForTry = 0;
    int wraps = 0;
    while (count > 0 && accessCarSkin[static_cast<size_t>(indexForTry)]) {
        if (++indexForTry < count) continue;
        indexForTry = 0;
        ++wraps;
        if (wraps >= kWrapsAllOwned) offerReady = false;
        if (wraps >= kWrapsStop) break;
    }
    SettingsStore::SetInt(kTryCarKey, indexForTry);
    for (int i = 0; i < static_cast<int>(carVariants.size()); ++i)
        OfferWindow::SetActive(carVariants[static_cast<size_t>(i)], i == indexForTry);
}

void TryNewCar::OpenWindow() {
    // A fade still running would go on shrinking the reopened window, and at its end would move
    // the index away from the car on offer.
    StopRoutine(fadeRoutine_);
    OfferWindow::Show(cg);
    // Cars may have been unlocked since the last search, so the flags are refreshed before the
    // index is chosen.
    CheckAccessCarSkin();
    FindNewIndex();
    OfferWindow::SetActive(buttonNoThanksTestDrive ? buttonNoThanksTestDrive->gameObject() : nullptr, false);
    OfferWindow::SetActive(controller, false);
    // "Completed in this showing": a video of an earlier showing does not count.
    rewardIsCollected = false;
    ShowSkipLater();
    init = true;
}

void TryNewCar::TapToTestDrive() {
    if (AdMediator::RewardedIsReady() && AdMediator::Instance && init) {
        // Raised before the ad is requested, so a skip delay that runs out during the video leaves
        // the skip button hidden. With no ad ready, a tap gives only the click feedback.
        rewardedIsProcess = true;
        AdMediator::Instance->ShowRewardedAd("TestDriveStartLevel");
        init = false;
    }
    ClickFeedback();
}

void TryNewCar::TapToSkipTestDrive() {
    if (!init) return;
    init = false;
    HideWindow();
    OfferWindow::SetActive(controller, true);
    neutralOffRequested.Emit();
    FindNewIndex();
}

void TryNewCar::RewardedTestDriveComplete() {
    init = true;
    rewardedIsProcess = false;
    rewardIsCollected = true;
    if (indexForTry >= 0 && indexForTry < static_cast<int>(kVariants.size())) {
        const Variant car = kVariants[static_cast<size_t>(indexForTry)];
        if (GroupProduct* group = GroupOf(indexForTry)) group->SetOpenedProduct(car.product);
        if (groupCategoryCar) groupCategoryCar->ChangeSelectedProduct(car.group, car.product);
    }
    SettingsStore::SetInt(kLentKey, 1);
    // The index is stored while it still names the lent car, since the end of the fade moves it
    // on.
    SettingsStore::SetInt(kLentIndexKey, indexForTry);
    HideWindow();
    OfferWindow::SetActive(controller, true);
    neutralOffRequested.Emit();
    // The owned flags are not refreshed here, so the lent car still counts as free and its picture
    // stays up while the window fades.
    FindNewIndex();
}

void TryNewCar::RewardedFailedTestDrive() {
    // A failure reported after the reward must not arm the window or bring the skip button back.
    if (rewardIsCollected) return;
    init = true;
    rewardedIsProcess = false;
    OfferWindow::SetActive(buttonNoThanksTestDrive ? buttonNoThanksTestDrive->gameObject() : nullptr, true);
}

GroupProduct* TryNewCar::GroupOf(int variant) const {
    if (variant < 0 || variant >= static_cast<int>(kVariants.size())) return nullptr;
    switch (kVariants[static_cast<size_t>(variant)].group) {
        case 0: return groupProductCar1;
        case 1: return groupProductCar2;
        default: return groupProductCar3;
    }
}

void TryNewCar::TakeBackLentCar() {
    if (SettingsStore::GetInt(kLentKey) != 1) return;
    // Cleared first, so a second call returns at the check above and does not revoke or re-equip
    // anything.
    SettingsStore::SetInt(kLentKey, 0);
    const int index = SettingsStore::GetInt(kLentIndexKey);
    // GroupOf gives null for an index outside the table, so the table is read only within its
    // range.
    if (GroupProduct* group = GroupOf(index)) group->RevokeOpenedProduct(kVariants[static_cast<size_t>(index)].product);
    if (groupCategoryCar) groupCategoryCar->ChangeSelectedProduct(0, 0);
}

void TryNewCar::HideWindow() {
    // A delay left running would turn the skip button on in a window that is closing.
    StopRoutine(skipRoutine_);
    StopRoutine(fadeRoutine_);
    fadeRoutine_ = StartRoutine(FadeOut());
    audioAdsReleased.Emit();
}

void TryNewCar::ShowSkipLater() {
    StopRoutine(skipRoutine_);
    skipRoutine_ = StartRoutine(SkipDelay());
}

Routine TryNewCar::SkipDelay() {
    co_await Wait::Seconds{OfferWindow::kSkipDelay};
    // Tested after the wait, not before: if a video is running by then, RewardedFailedTestDrive
    // shows the button instead.
    if (!rewardedIsProcess)
        OfferWindow::SetActive(buttonNoThanksTestDrive ? buttonNoThanksTestDrive->gameObject() : nullptr, true);
}

Routine TryNewCar::FadeOut() {
    for (float t = 0; t < 1;) {
        t += 2 * Time::deltaTime;
        // At 2 per second the fade lasts half a second. The last step is held at 1, so a long
        // frame can't push the opacity below 0.
        OfferWindow::FadeStep(cg, t < 1 ? t : 1);
        co_await Wait::Frames{1};
    }
    // The next offer shows another car.
    ++indexForTry;
    FindNewIndex();
}
