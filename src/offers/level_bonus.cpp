/*
 * Offers the bonus level named by a stored variant and reports the player's choice through
 * signals. ShowGift resets the flags and starts two routines, one for the pop-in and one that
 * reveals the skip button late. GetAndPlay asks for a rewarded video, whose outcome arrives in
 * RewardedComplete or RewardedFailed; GoToMenu declines. The init flag lets one choice through at
 * a time.
 */
#include "offers/level_bonus.h"

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "services/ad_mediator.h"

namespace {
void SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}
// A missing button becomes a null object, which SetActive ignores.
GameObject* ObjectOf(Button* button) { return button ? button->gameObject() : nullptr; }
void ClickFeedback() {
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayClick();
}
}  // namespace

void LevelBonus::Describe(Fields<LevelBonus>& f) {
    f("buttonBonus", &LevelBonus::buttonBonus);
    f("buttonNoThanks", &LevelBonus::buttonNoThanks);
    f("windowsTransform", &LevelBonus::windowsTransform);
    f("windowsBlow", &LevelBonus::windowsBlow);
    f("image_Arcade", &LevelBonus::image_Arcade);
    f("image_DragRacing", &LevelBonus::image_DragRacing);
    f("init", &LevelBonus::init);
    f("rewardedIsProcess", &LevelBonus::rewardedIsProcess);
    f("rewardIsCollected", &LevelBonus::rewardIsCollected);
    f("timerWindows", &LevelBonus::timerWindows);
    f.Method("Init", &LevelBonus::Init);
    f.Method("ShowGift", &LevelBonus::ShowGift);
    f.Method("GetAndPlay", &LevelBonus::GetAndPlay);
    f.Method("GoToMenu", &LevelBonus::GoToMenu);
    f.Method("RewardedComplete", &LevelBonus::RewardedComplete);
    f.Method("RewardedFailed", &LevelBonus::RewardedFailed);
}

void LevelBonus::Init() {
    // Once: the finish screen starts once, but a second call must not double every press.
    if (bound_) return;
    bound_ = true;
    if (buttonBonus) buttonBonus->AddListener([this] { GetAndPlay(); });
    if (buttonNoThanks) buttonNoThanks->AddListener([this] { GoToMenu(); });
}

void LevelBonus::ShowGift() {
    SetActive(ObjectOf(buttonBonus), true);
    SetActive(ObjectOf(buttonNoThanks), false);
    SetActive(image_Arcade, false);
    SetActive(image_DragRacing, false);
    const int variant = SettingsStore::GetInt(kVariantKey);
    if (variant == 0) SetActive(image_Arcade, true);
    else if (variant == 1) SetActive(image_DragRacing, true);
    rewardIsCollected = false;
    init = true;
    rewardedIsProcess = false;
    timerWindows = 0;
    // Routines of an earlier showing share the timer and the skip button, so they must end before
    // new ones start.
    StopRoutine(popRoutine_);
    StopRoutine(skipRoutine_);
    popRoutine_ = StartRoutine(PopIn());
    skipRoutine_ = StartRoutine(SkipDelay());
}

void LevelBonus::GetAndPlay() {
    if (AdMediator::RewardedIsReady() && AdMediator::Instance && init) {
        // Tells SkipDelay to leave the skip button hidden while the video is pending; the lowered
        // init makes further presses only click.
        rewardedIsProcess = true;
        AdMediator::Instance->ShowRewardedAd("BonusLevel");
        init = false;
    }
    ClickFeedback();
}

void LevelBonus::GoToMenu() {
    if (init) {
        init = false;
        menuRequested.Emit();
    }
    ClickFeedback();
}

// The variant is read once, so the level emitted is the one that was on offer, and the turn then
// passes on: 0 stores 1, and 1 stores 0.
void LevelBonus::RewardedComplete() {
    rewardIsCollected = true;
    const int variant = SettingsStore::GetInt(kVariantKey);
    if (variant == 1) bonusLevelRequested.Emit(kDragRacing);
    else if (variant == 0) bonusLevelRequested.Emit(kArcade);
    SettingsStore::SetInt(kVariantKey, variant + 1 >= 2 ? 0 : variant + 1);
}

void LevelBonus::RewardedFailed() {
    // A failure reported after the reward must not reopen the offer.
    if (rewardIsCollected) return;
    init = true;
    rewardedIsProcess = false;
    SetActive(ObjectOf(buttonNoThanks), true);
}

// Double speed makes this last about half a second; the timer is a member, so ShowGift has to zero
// it first.
Routine LevelBonus::PopIn() {
    while (timerWindows < 1) {
        timerWindows += 2 * Time::deltaTime;
        const float scale = windowsBlow.Evaluate(timerWindows);
        if (windowsTransform) windowsTransform->SetLocalScale(Vector3(scale, scale, 1));
        co_await Wait::Frames{1};
    }
}

Routine LevelBonus::SkipDelay() {
    co_await Wait::Seconds{kSkipDelay};
    if (!rewardedIsProcess) SetActive(ObjectOf(buttonNoThanks), true);
}
