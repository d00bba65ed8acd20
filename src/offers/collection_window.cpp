/*
 * Runs a collection of kParts pieces found in boxes, with a car and wheels as the prize for the
 * full set. Progress is kept in SettingsStore and mirrored in collectionCurrentPart and
 * collectionBoxesCount, which Start loads before the display methods read them. A box comes from
 * the stock or from a rewarded video; both ways meet in ShowOpening, whose Opening routine counts
 * the part and then starts AddProgress to move the bar. isPressed and the interface input lock
 * hold off further presses until Opening ends or the video fails.
 */
#include "offers/collection_window.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_mediator.h"
#include "services/analytics_services.h"
#include "ui/global_locked_input.h"
#include "ui/show_hide_window_animator.h"

namespace {

// Where the sparkles wait off screen, burst at the box, and burst again at the picture, in the
// window's local units.
const Vector3 kSparklesParked(2000, 50, -250);
const Vector3 kSparklesAtBox(0, 50, -250);
const Vector3 kSparklesAtPicture(0, 650, -250);

// Bounds parts and boxes alike, so a stored value out of range cannot upset the sprite indexes,
// and boxes beyond kParts are dropped: kParts - 1 held plus 3 gives kParts.
int ClampCount(int value) { return std::clamp(value, 0, CollectionWindow::kParts); }

}  // namespace

void CollectionWindow::Describe(Fields<CollectionWindow>& f) {
    f("windowsAnimator", &CollectionWindow::windowsAnimator);
    f("closeButton", &CollectionWindow::closeButton);
    f("openBoxButton", &CollectionWindow::openBoxButton);
    f("getCarButton", &CollectionWindow::getCarButton);
    f("openBoxButtonForReward", &CollectionWindow::openBoxButtonForReward);
    f("openBoxButtonLocked", &CollectionWindow::openBoxButtonLocked);
    f("completeObj", &CollectionWindow::completeObj);
    f("collectionImage", &CollectionWindow::collectionImage);
    f("collectionParts", &CollectionWindow::collectionParts);
    f("partImage", &CollectionWindow::partImage);
    f("collectionMiniPart", &CollectionWindow::collectionMiniPart);
    f("boxesCounter", &CollectionWindow::boxesCounter);
    f("progressBarFill", &CollectionWindow::progressBarFill);
    f("progresBarValue", &CollectionWindow::progresBarValue);
    f("progress", &CollectionWindow::progress);
    f("boxesAnimation", &CollectionWindow::boxesAnimation);
    f("partAnimation", &CollectionWindow::partAnimation);
    f("effectParticleSystem", &CollectionWindow::effectParticleSystem);
    f("boxClosed", &CollectionWindow::boxClosed);
    f("boxOpened", &CollectionWindow::boxOpened);
    f("notification", &CollectionWindow::notification);
    f("notifCounter", &CollectionWindow::notifCounter);
    f("groupProductCar", &CollectionWindow::groupProductCar);
    f("groupProductWheels", &CollectionWindow::groupProductWheels);
    f("groupCategoryCar", &CollectionWindow::groupCategoryCar);
    f("groupCategoryWheels", &CollectionWindow::groupCategoryWheels);
    f("collectionCurrentPart", &CollectionWindow::collectionCurrentPart);
    f("collectionBoxesCount", &CollectionWindow::collectionBoxesCount);
    f("timerAddProgress", &CollectionWindow::timerAddProgress);
    f("currentProgress", &CollectionWindow::currentProgress);
    f("isPressed", &CollectionWindow::isPressed);
    f.Method("Opened", &CollectionWindow::Opened);
    f.Method("Closed", &CollectionWindow::Closed);
    f.Method("IsOpen", &CollectionWindow::IsOpen);
    f.Method("AddBoxes", &CollectionWindow::AddBoxes);
    f.Method("PressOpenBoxButton", &CollectionWindow::PressOpenBoxButton);
    f.Method("PressOpenBoxButtonForReward", &CollectionWindow::PressOpenBoxButtonForReward);
    f.Method("RewardedComplete", &CollectionWindow::RewardedComplete);
    f.Method("RewardedFailed", &CollectionWindow::RewardedFailed);
    f.Method("PressGetCarButton", &CollectionWindow::PressGetCarButton);
}

// Writes the starting values once and returns true if it did, which tells Start to save. When
// AddBoxes gets here first it passes false, so the count starts at 0; Start then finds the guard
// set and adds no kFirstBoxes on top.
bool CollectionWindow::CreateKeys(bool atLaunch) {
    if (SettingsStore::GetInt(kGuardKey) == 1) return false;
    // The race flow showed the collection once already, while the game had no window to give the
    // boxes to: they are given now, and the guard below makes it once.
    const bool shownBefore = atLaunch && SettingsStore::GetInt(kFirstShowKey) == 1;
    SettingsStore::SetInt(kPartKey, 0);
    SettingsStore::SetInt(kBoxesKey, shownBefore ? kFirstBoxes : 0);
    SettingsStore::SetInt(kGetCarKey, 0);
    SettingsStore::SetInt(kRewardKey, 0);
    SettingsStore::SetInt(kGuardKey, 1);
    return true;
}

void CollectionWindow::Start() {
    if (CreateKeys(true)) SettingsStore::Save();
    collectionCurrentPart = ClampCount(SettingsStore::GetInt(kPartKey));
    collectionBoxesCount = ClampCount(SettingsStore::GetInt(kBoxesKey));
    // The percentage is derived from the part count and never stored, so a bar animation cut short
    // by leaving the game comes out right at the next start.
    currentProgress = static_cast<float>(collectionCurrentPart) * kPartPercent;
    SetProgress(currentProgress);
    SetPart();
    SetBoxes();
    ChangeButton();
    if (closeButton) closeButton->AddListener([this] { Closed(); });
    if (openBoxButton) openBoxButton->AddListener([this] { PressOpenBoxButton(); });
    if (openBoxButtonForReward) openBoxButtonForReward->AddListener([this] { PressOpenBoxButtonForReward(); });
    if (getCarButton) getCarButton->AddListener([this] { PressGetCarButton(); });
    if (windowsAnimator) windowsAnimator->Initialization();
    if (effectParticleSystem) effectParticleSystem->transform()->SetLocalPosition(kSparklesParked);
    SetActive(boxClosed, true);
    SetActive(boxOpened, false);
    // From here on AddBoxes trusts the count in memory instead of rereading the store.
    started_ = true;
}

void CollectionWindow::Opened() {
    open_ = true;
    if (windowsAnimator) windowsAnimator->ShowWindow();
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}

void CollectionWindow::Closed() {
    open_ = false;
    if (windowsAnimator) windowsAnimator->HideWindow();
}

void CollectionWindow::AddBoxes(int count) {
    // Boxes may arrive before the window's first frame: the stored count is the one to add to.
    if (!started_) {
        CreateKeys(false);
        collectionBoxesCount = ClampCount(SettingsStore::GetInt(kBoxesKey));
    }
    collectionBoxesCount = ClampCount(collectionBoxesCount + count);
    SettingsStore::SetInt(kBoxesKey, collectionBoxesCount);
    SetBoxes();
    // While a box is opening the buttons wait for the opening's end.
    if (!isPressed) ChangeButton();
}

// Takes a percentage: 37.5 fills 0.375 of the bar and reads "37%", since the cast drops the
// fraction. The text is capped in case the added steps come to slightly more than 100.
void CollectionWindow::SetProgress(float value) {
    if (progressBarFill) progressBarFill->SetFillAmount(value / 100);
    if (progresBarValue) progresBarValue->SetText(std::to_string(static_cast<int>(std::min(value, 100.0f))) + "%");
}

void CollectionWindow::SetPart() {
    if (!collectionImage) return;
    // Counts start at 1 and sprites at 0: with no part found the picture is hidden, with 3 found
    // it shows collectionParts[2]. An index past the list leaves the sprite unchanged.
    if (collectionCurrentPart <= 0) {
        SetActive(collectionImage, false);
        return;
    }
    SetActive(collectionImage, true);
    const size_t index = static_cast<size_t>(collectionCurrentPart - 1);
    if (index < collectionParts.size()) collectionImage->SetSprite(collectionParts[index]);
}

void CollectionWindow::SetMiniPart() {
    // No minus one here, unlike SetPart, because the part in the box is not counted yet: with 2
    // found this shows collectionMiniPart[2], the third. It must run before Opening raises the
    // count.
    const size_t index = static_cast<size_t>(collectionCurrentPart);
    if (partImage && index < collectionMiniPart.size()) partImage->SetSprite(collectionMiniPart[index]);
}

void CollectionWindow::SetBoxes() {
    if (boxesCounter) boxesCounter->SetText(std::to_string(collectionBoxesCount));
    SetActive(notification, collectionBoxesCount > 0);
    if (notifCounter) notifCounter->SetText(std::to_string(collectionBoxesCount));
}

// Turns all five off and then one on, so it works from whatever was shown before. While parts are
// missing, a box in stock goes before the video offer, and with neither the locked button shows.
// With the set full, kGetCarKey decides between the prize button and completeObj.
void CollectionWindow::ChangeButton() {
    SetActive(openBoxButton, false);
    SetActive(openBoxButtonForReward, false);
    SetActive(getCarButton, false);
    SetActive(openBoxButtonLocked, false);
    SetActive(completeObj, false);
    if (collectionCurrentPart < kParts) {
        if (collectionBoxesCount > 0) SetActive(openBoxButton, true);
        else if (IsRewardPossibility()) SetActive(openBoxButtonForReward, true);
        else SetActive(openBoxButtonLocked, true);
    } else if (SettingsStore::GetInt(kGetCarKey) != 0) {
        SetActive(completeObj, true);
    } else {
        SetActive(getCarButton, true);
    }
}

// The video offer is a stored flag, not a counter: using the last box sets it, a completed video
// clears it, and setting it twice still gives one box.
void CollectionWindow::AddRewardPossibility() { SettingsStore::SetInt(kRewardKey, 1); }
void CollectionWindow::SubstractRewardPossibility() { SettingsStore::SetInt(kRewardKey, 0); }
bool CollectionWindow::IsRewardPossibility() { return SettingsStore::GetInt(kRewardKey) == 1; }

void CollectionWindow::PressOpenBoxButton() {
    // A box opens only while there is one and a part is left to find.
    if (isPressed || collectionBoxesCount <= 0 || collectionCurrentPart >= kParts) return;
    isPressed = true;
    GlobalLockedInput::DisabledInterfaceInputSystem();
    collectionBoxesCount = ClampCount(collectionBoxesCount - 1);
    SettingsStore::SetInt(kBoxesKey, collectionBoxesCount);
    // Written, like the new count, before ShowOpening saves the store.
    if (collectionBoxesCount == 0) AddRewardPossibility();
    ShowOpening();
    PlaySounds();
}

void CollectionWindow::PressOpenBoxButtonForReward() {
    if (isPressed) return;
    // isPressed goes up before the video starts because RewardedComplete ignores a result without
    // it. With no video ready nothing is locked.
    if (AdMediator::RewardedIsReady() && AdMediator::Instance) {
        isPressed = true;
        AdMediator::Instance->ShowRewardedAd("GetBoxMegaTruck");
        GlobalLockedInput::DisabledInterfaceInputSystem();
    }
    PlaySounds();
}

void CollectionWindow::RewardedComplete() {
    // Only the video this window asked for opens a box, and only once.
    if (!isPressed || !IsRewardPossibility()) return;
    // Cleared before ShowOpening saves. collectionBoxesCount is left alone, as this box does not
    // come from the stock.
    SubstractRewardPossibility();
    ShowOpening();
}

// The reward flag stays set, so the same button can ask for another video.
void CollectionWindow::RewardedFailed() {
    isPressed = false;
    GlobalLockedInput::EnabledInterfaceInputSystem();
}

void CollectionWindow::ShowOpening() {
    SettingsStore::Save();
    SetBoxes();
    SetMiniPart();
    SetActive(openBoxButton, false);
    SetActive(openBoxButtonForReward, false);
    SetActive(openBoxButtonLocked, true);
    StartRoutine(Opening());
}

void CollectionWindow::PlaySounds() {
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayCollect();
}

Routine CollectionWindow::Opening() {
    if (boxesAnimation) boxesAnimation->PlayDefault();
    co_await Wait::Seconds{1};
    SetActive(boxClosed, false);
    SetActive(boxOpened, true);
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayBoxOpen();
    if (effectParticleSystem) {
        effectParticleSystem->transform()->SetLocalPosition(kSparklesAtBox);
        effectParticleSystem->Play();
    }
    if (partAnimation) {
        SetActive(partAnimation, true);
        partAnimation->PlayDefault();
    }
    co_await Wait::Seconds{1.92f};
    if (effectParticleSystem) {
        effectParticleSystem->transform()->SetLocalPosition(kSparklesAtPicture);
        effectParticleSystem->Play();
    }
    co_await Wait::Seconds{0.1f};
    // The part counts only here, 1 + 1.92 + 0.1 = 3.02 seconds after the opening began, and
    // SetPart and the analytics step below need the raised count.
    collectionCurrentPart = ClampCount(collectionCurrentPart + 1);
    SettingsStore::SetInt(kPartKey, collectionCurrentPart);
    SettingsStore::Save();
    SetPart();
    AnalyticsServices::Instance().SendDesignEvent("AddFeatures",
                                                  "Collection:Step:Part-" + std::to_string(collectionCurrentPart));
    SetActive(boxClosed, true);
    SetActive(boxOpened, false);
    SetActive(partAnimation, false);
    isPressed = false;
    GlobalLockedInput::EnabledInterfaceInputSystem();
    // Needs the new count: finding the last part has to bring up the prize button, not a box
    // button.
    ChangeButton();
    // A new box may be opened while this runs. AddProgress takes about 2.5 seconds and the next
    // Opening 3.02 before it starts another, so two do not overlap; with shorter waits above, both
    // could start from the same currentProgress.
    StartRoutine(AddProgress());
}

Routine CollectionWindow::AddProgress() {
    timerAddProgress = 0;
    co_await Wait::Seconds{0.5f};
    // Both ends are fixed before the loop and currentProgress moves on after it, so each step
    // blends the same range: from 40 to 60, a timer of 0.5 shows 50.
    const float from = currentProgress;
    const float target = currentProgress + kPartPercent;
    while (timerAddProgress < 2) {
        timerAddProgress += Time::deltaTime;
        SetProgress(Mathf::Lerp(from, target, timerAddProgress));
        co_await Wait::Frames{1};
    }
    currentProgress = target;
}

void CollectionWindow::PressGetCarButton() {
    // The car is taken once, with all its parts.
    if (collectionCurrentPart < kParts || SettingsStore::GetInt(kGetCarKey) != 0) return;
    // Car and wheels are opened and equipped in four independent steps; a null group logs an error
    // and the others still run.
    if (groupProductCar) groupProductCar->SetOpenedProduct(kPrizeCar);
    else Log::Error("Component 'GroupProduct' is null");
    if (groupCategoryCar) groupCategoryCar->ChangeSelectedProduct(kPrizeGroup, kPrizeCar);
    else Log::Error("Component 'GroupsCategory' is null");
    if (groupProductWheels) groupProductWheels->SetOpenedProduct(kPrizeWheels);
    else Log::Error("Component 'GroupProduct' is null");
    if (groupCategoryWheels) groupCategoryWheels->ChangeSelectedProduct(kPrizeGroup, kPrizeWheels);
    else Log::Error("Component 'GroupsCategory' is null");
    AnalyticsServices::Instance().SendDesignEvent("AddFeatures", "Collection:Complete");
    // Must come before ChangeButton, which reads this key to show completeObj. It also turns away
    // a second press.
    SettingsStore::SetInt(kGetCarKey, 1);
    SettingsStore::Save();
    ChangeButton();
    PlaySounds();
}

void CollectionWindow::SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}

// Switches the whole object the component sits on, not the component alone, and gets the destroyed
// check from the overload above.
void CollectionWindow::SetActive(Component* component, bool active) {
    if (component) SetActive(component->gameObject(), active);
}
