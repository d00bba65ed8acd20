/*
 * Carries a gift from its stored points to the garage. ShowGift resets the window, settles which
 * gift is being filled and starts the bar; when the bar stops, either the continue or the claim
 * button appears. A claim goes through a rewarded video, whose outcome arrives in RewardedComplete
 * or RewardedFailed, and leaving goes through TapToNext. The gift index, its points and the
 * collected flags are kept in the settings store, with the members as working copies. The init
 * flag is the latch between these steps: while it is false, taps only click.
 */
#include "offers/gift.h"

#include <vector>

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "core/global_variables.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ad_mediator.h"

namespace {

// SetNewGiftID gives up after this many steps round the ten gifts.
constexpr int kMaxSearchSteps = 20;

// Cuts at each colon and keeps empty pieces: "1:0" gives "1" and "0", and an empty text gives one
// empty entry. Callers must not count on getting ten entries.
std::vector<std::string> SplitStatus(const std::string& text) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (true) {
        size_t colon = text.find(':', start);
        entries.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return entries;
        start = colon + 1;
    }
}

void Click() {
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayClick();
}

void Haptic() {
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}

}  // namespace

// accessGift is not registered here, since GiftIsReady rebuilds it from the stored status.
void Gift::Describe(Fields<Gift>& f) {
    f("giftImage", &Gift::giftImage);
    f("buttonContinue", &Gift::buttonContinue);
    f("buttonNoThanks", &Gift::buttonNoThanks);
    f("buttonClaim", &Gift::buttonClaim);
    f("progressBarFill", &Gift::progressBarFill);
    f("progresBarValue", &Gift::progresBarValue);
    f("progress", &Gift::progress);
    f("giftCollected", &Gift::giftCollected);
    f("windowsTransform", &Gift::windowsTransform);
    f("windowsBlow", &Gift::windowsBlow);
    f("imageGift1", &Gift::imageGift1);
    f("sizeDeltaGift1", &Gift::sizeDeltaGift1);
    f("imageGift2", &Gift::imageGift2);
    f("sizeDeltaGift2", &Gift::sizeDeltaGift2);
    f("imageGift3", &Gift::imageGift3);
    f("sizeDeltaGift3", &Gift::sizeDeltaGift3);
    f("imageGift4", &Gift::imageGift4);
    f("sizeDeltaGift4", &Gift::sizeDeltaGift4);
    f("imageGift5", &Gift::imageGift5);
    f("sizeDeltaGift5", &Gift::sizeDeltaGift5);
    f("imageGift6", &Gift::imageGift6);
    f("sizeDeltaGift6", &Gift::sizeDeltaGift6);
    f("imageGift7", &Gift::imageGift7);
    f("sizeDeltaGift7", &Gift::sizeDeltaGift7);
    f("imageGift8", &Gift::imageGift8);
    f("sizeDeltaGift8", &Gift::sizeDeltaGift8);
    f("imageGift9", &Gift::imageGift9);
    f("sizeDeltaGift9", &Gift::sizeDeltaGift9);
    f("imageGift10", &Gift::imageGift10);
    f("sizeDeltaGift10", &Gift::sizeDeltaGift10);
    f("groupProductCar", &Gift::groupProductCar);
    f("groupProductEngine", &Gift::groupProductEngine);
    f("groupProductWheels", &Gift::groupProductWheels);
    f("groupCategoryCar", &Gift::groupCategoryCar);
    f("groupCategoryEngine", &Gift::groupCategoryEngine);
    f("groupCategoryWheels", &Gift::groupCategoryWheels);
    f("curreinGiftID", &Gift::curreinGiftID);
    f("currentProgress", &Gift::currentProgress);
    f("giftIsReady", &Gift::giftIsReady);
    f("init", &Gift::init);
    f("rewardedIsProcess", &Gift::rewardedIsProcess);
    f("rewardIsCollected", &Gift::rewardIsCollected);
    f("bonusLevel", &Gift::bonusLevel);
    f("timerWindows", &Gift::timerWindows);
    f("timerAdd", &Gift::timerAdd);
    f("advanceLevel", &Gift::advanceLevel);
    f.Method("Init", &Gift::Init);
    f.Method("GiftIsReady", &Gift::GiftIsReady);
    f.Method("ShowGift", &Gift::ShowGift);
    f.Method("CheckPrize", &Gift::CheckPrize);
    f.Method("TapToNext", &Gift::TapToNext);
    f.Method("GetAndNext", &Gift::GetAndNext);
    f.Method("RewardedComplete", &Gift::RewardedComplete);
    f.Method("RewardedFailed", &Gift::RewardedFailed);
    f.Method("SetNewGiftID", &Gift::SetNewGiftID);
}

// Meant to be called once, as each call adds the listeners again. Continue and No Thanks share a
// handler, which tells the two cases apart by the points.
void Gift::Init() {
    if (buttonContinue) buttonContinue->AddListener([this] { TapToNext(); });
    if (buttonNoThanks) buttonNoThanks->AddListener([this] { TapToNext(); });
    if (buttonClaim) buttonClaim->AddListener([this] { GetAndNext(); });
    GiftIsReady();
}

// Reloads all the flags from the store, so a flag set only in memory is lost here. An entry that
// is missing or is not exactly "1" counts as uncollected: "1:1" leaves gifts 2 to 9 uncollected.
// giftIsReady ends true when at least one gift is still to be had.
void Gift::GiftIsReady() {
    const std::vector<std::string> entries = SplitStatus(SettingsStore::GetString(kStatusKey));
    for (int i = 0; i < kGiftCount; ++i) accessGift[i] = i < static_cast<int>(entries.size()) && entries[i] == "1";
    giftIsReady = false;
    for (bool collected : accessGift)
        if (!collected) giftIsReady = true;
}

std::string Gift::StatusText() const {
    std::string text;
    for (int i = 0; i < kGiftCount; ++i) {
        if (i > 0) text += ':';
        text += accessGift[i] ? '1' : '0';
    }
    return text;
}

void Gift::ShowGift(bool continueBonusLevel) {
    // The window opens itself: its routines run on its own object.
    SetActive(gameObject(), true);
    bonusLevel = continueBonusLevel;
    SetActive(buttonContinue, false);
    SetActive(buttonNoThanks, false);
    SetActive(buttonClaim, false);
    SetActive(progress, true);
    SetActive(giftCollected, false);
    init = true;
    rewardedIsProcess = false;
    rewardIsCollected = false;
    // CheckPrize has to come first: it may move to another gift, which changes the picture, and
    // may zero the stored points that are read just below.
    CheckPrize();
    SetImage();
    currentProgress = SettingsStore::GetInt(kProgressKey);
    SetProgressShown(static_cast<float>(currentProgress));
    // Routines left from an earlier showing would keep advancing the shared timers or reveal No
    // Thanks too early, so they stop before the timers restart.
    StopRoutine(progressRoutine_);
    StopRoutine(noThanksRoutine_);
    StopRoutine(popInRoutine_);
    timerAdd = 0;
    progressRoutine_ = StartRoutine(AddProgress());
    timerWindows = 0;
    popInRoutine_ = StartRoutine(PopIn());
}

// Moves past gifts whose product is already open in the garage and restarts the points at each
// step. With index 3 stored and its product open, the index becomes 4 and the points 0; the loop
// stops at the first product still closed.
void Gift::CheckPrize() {
    curreinGiftID = SettingsStore::GetInt(kGiftKey);
    while (curreinGiftID >= 0 && curreinGiftID < kGiftCount) {
        const Prize& prize = kPrizes[curreinGiftID];
        if (!SettingShopCustomize::IsProductOpened(SettingShopCustomize::ProductKey(prize.category, 1, prize.product)))
            break;
        ++curreinGiftID;
        SettingsStore::SetInt(kGiftKey, curreinGiftID);
        SettingsStore::SetInt(kProgressKey, 0);
    }
    // Past the last gift (the last ones were unlocked in the garage) there is nothing to fill: the
    // bar goes on with the first gift still uncollected, as the cycle would after the tenth.
    if (curreinGiftID < 0 || curreinGiftID >= kGiftCount) {
        // Starting from the last index makes SetNewGiftID wrap, so its search begins at gift 0.
        curreinGiftID = kGiftCount - 1;
        SetNewGiftID();
        SettingsStore::SetInt(kGiftKey, curreinGiftID);
    }
}

void Gift::SetImage() {
    if (!giftImage || curreinGiftID < 0 || curreinGiftID >= kGiftCount) return;
    // Both tables are in gift order, so one index picks the picture and its size, as it picks the
    // prize in kPrizes. A change of order has to be made in all three.
    const std::string* pictures[kGiftCount] = {&imageGift1, &imageGift2, &imageGift3, &imageGift4, &imageGift5,
                                                &imageGift6, &imageGift7, &imageGift8, &imageGift9, &imageGift10};
    const Vector2* sizes[kGiftCount] = {&sizeDeltaGift1, &sizeDeltaGift2, &sizeDeltaGift3, &sizeDeltaGift4,
                                         &sizeDeltaGift5, &sizeDeltaGift6, &sizeDeltaGift7, &sizeDeltaGift8,
                                         &sizeDeltaGift9, &sizeDeltaGift10};
    giftImage->SetSprite(*pictures[curreinGiftID]);
    if (RectTransform* rect = giftImage->rectTransform()) rect->sizeDelta = *sizes[curreinGiftID];
}

void Gift::SetProgressShown(float value) {
    if (progressBarFill) progressBarFill->SetFillAmount(value / 100);
    // The cast drops the fraction: 45.7 fills 0.457 of the bar and reads 45%.
    if (progresBarValue) progresBarValue->SetText(std::to_string(static_cast<int>(value)) + "%");
}

// currentProgress keeps its old value while the bar moves, because it is the start of the blend,
// and takes the target only after the loop. From 40 the target is 60 and Continue appears; from 80
// it is 100 and Claim appears. The added points stay in memory until TapToNext stores them.
Routine Gift::AddProgress() {
    co_await Wait::Seconds{0.5f};
    const int target = currentProgress + kPointsPerWin;
    while (timerAdd < 2.0f) {
        timerAdd += Time::deltaTime;
        SetProgressShown(Mathf::Lerp(static_cast<float>(currentProgress), static_cast<float>(target), timerAdd));
        co_await Wait::Frames{1};
    }
    currentProgress = target;
    if (currentProgress >= kFull) {
        SetActive(buttonClaim, true);
        noThanksRoutine_ = StartRoutine(NoThanksLater());
    } else {
        SetActive(buttonContinue, true);
    }
}

Routine Gift::NoThanksLater() {
    co_await Wait::Seconds{kNoThanksDelay};
    // A video started during the delay keeps the button hidden; RewardedFailed shows it if that
    // video brings no reward.
    if (!rewardedIsProcess) SetActive(buttonNoThanks, true);
}

Routine Gift::PopIn() {
    Transform* body = windowsTransform ? windowsTransform->transform() : nullptr;
    // The timer runs at double speed, so the pop lasts about half a second. The last pass may
    // evaluate the curve slightly past 1.
    while (timerWindows < 1) {
        timerWindows += 2 * Time::deltaTime;
        const float scale = windowsBlow.Evaluate(timerWindows);
        if (body) body->SetLocalScale(Vector3(scale, scale, 1));
        co_await Wait::Frames{1};
    }
}

void Gift::TapToNext() {
    if (init) {
        // Dropped before anything else, so that a second tap cannot advance the level or emit a
        // signal again.
        init = false;
        // A full bar here means the gift was turned down, so the cycle moves on from 0 points.
        // After a claim RewardedComplete has already moved the index and zeroed the points, so the
        // other branch merely stores the same values again.
        if (currentProgress >= kFull) {
            SetNewGiftID();
            SettingsStore::SetInt(kGiftKey, curreinGiftID);
            currentProgress = 0;
            SettingsStore::SetInt(kProgressKey, 0);
        } else {
            SettingsStore::SetInt(kGiftKey, curreinGiftID);
            SettingsStore::SetInt(kProgressKey, currentProgress);
        }
        if (advanceLevel) {
            GlobalVariables::levelOfGame += 1;
            GlobalVariables::SaveLevel();
        }
        // The gift's state and the level it was won on reach the disk together.
        SettingsStore::Save();
        if (bonusLevel) {
            SetActive(gameObject(), false);
            bonusOfferRequested.Emit();
            Click();
            return;
        }
        menuRequested.Emit();
    }
    Haptic();
    Click();
}

// With no video ready this only clicks, and the window stays as it was. Once a video is requested,
// rewardedIsProcess holds No Thanks back and the lowered init blocks leaving or claiming again
// until the outcome arrives.
void Gift::GetAndNext() {
    if (AdMediator::RewardedIsReady() && AdMediator::Instance && init) {
        rewardedIsProcess = true;
        AdMediator::Instance->ShowRewardedAd("Gift");
        init = false;
    }
    Haptic();
    Click();
}

void Gift::RewardedComplete() {
    // One gift per showing: a second report of the same video must not grant the next gift too.
    if (rewardIsCollected) return;
    if (curreinGiftID < 0 || curreinGiftID >= kGiftCount) {
        Log::Error("Gift-RewardedComplete-Gift index " + std::to_string(curreinGiftID) + " is not a gift");
        return;
    }
    // Reopens the way out through Continue, which GetAndNext had closed for the length of the
    // video.
    init = true;
    rewardIsCollected = true;
    StopRoutine(noThanksRoutine_);
    SetActive(buttonClaim, false);
    SetActive(buttonNoThanks, false);
    SetActive(buttonContinue, true);
    SetActive(progress, false);
    SetActive(giftCollected, true);
    Grant(kPrizes[curreinGiftID]);
    // The flag must be set and stored before GiftIsReady, which reloads the flags from the store,
    // and before SetNewGiftID, which would otherwise not know this gift is taken.
    accessGift[curreinGiftID] = true;
    SettingsStore::SetString(kStatusKey, StatusText());
    GiftIsReady();
    SetNewGiftID();
    SettingsStore::SetInt(kGiftKey, curreinGiftID);
    currentProgress = 0;
    SettingsStore::SetInt(kProgressKey, 0);
    SettingsStore::Save();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayGiftClaim();
}

// The category indexes both tables, so their order must match the numbering in Prize: gift 1 is
// {2, 1}, product 1 of the wheels. A missing group or category is logged and does not stop the
// other half of the grant.
void Gift::Grant(const Prize& prize) {
    GroupProduct* groups[3] = {groupProductCar, groupProductEngine, groupProductWheels};
    GroupsCategory* categories[3] = {groupCategoryCar, groupCategoryEngine, groupCategoryWheels};
    GroupProduct* group = groups[prize.category];
    if (!group) Log::Error("Component 'GroupProduct' is null");
    else if (group->ButtonAt(prize.product)) group->SetOpenedProduct(prize.product);
    // A gift the garage has no button for is still the player's: the catalogue keeps it.
    else group->StoreOpenedProduct(prize.product);
    if (GroupsCategory* category = categories[prize.category]) category->ChangeSelectedProduct(1, prize.product);
    else Log::Error("Component 'GroupsCategory' is null");
}

// A failure reported after the reward is ignored, or No Thanks would reappear beside Continue.
// Otherwise the player may claim again or leave at once, without waiting out the delay.
void Gift::RewardedFailed() {
    if (rewardIsCollected) return;
    init = true;
    rewardedIsProcess = false;
    SetActive(buttonNoThanks, true);
}

// Steps at least once before testing, so the current gift is chosen again only if it is the last
// one uncollected. From 8 it tries 9, then 0. With all ten collected the 20 steps make two full
// rounds and end on the starting index.
void Gift::SetNewGiftID() {
    for (int step = 0; step < kMaxSearchSteps; ++step) {
        curreinGiftID = curreinGiftID >= kGiftCount - 1 || curreinGiftID < 0 ? 0 : curreinGiftID + 1;
        if (!accessGift[curreinGiftID]) return;
    }
}

void Gift::SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}

// Switches the whole object that carries the component, not the component alone.
void Gift::SetActive(Component* component, bool active) {
    if (component) SetActive(component->gameObject(), active);
}
