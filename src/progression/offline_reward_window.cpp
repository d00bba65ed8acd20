/*
 * Runs the secret-card window from button press to payout. The countdown system switches the
 * button between free and video through UnlockButton and LockButton; a press, or a finished ad,
 * starts a roulette over lockedSecret, OpenCard records the result, and PayAndFinish pays it and
 * restarts the countdown. The stage, step and card flags live in OfflineRewardSystem, while
 * lockedSecret is rebuilt from those flags by ShowCardsOfStage. accessClick admits one opening at
 * a time, and freeOrReward picks the free or the video path.
 */
#include "progression/offline_reward_window.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "core/global_variables.h"
#include "finish/currency_counter.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/shop_customize_groups.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/render/particle_system.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/daily_secret.h"
#include "progression/offline_reward_system.h"
#include "services/ad_mediator.h"
#include "services/analytics_services.h"
#include "ui/global_locked_input.h"
#include "ui/show_hide_window_animator.h"
#include "ui/system_windows_manager.h"

namespace {
using Payout = OfflineRewardWindow::Payout;
using Picture = OfflineRewardWindow::Picture;

// Category -1 is the mark of a coin payout: the code that shows and pays a card tests category <
// 0, never the amount.
constexpr Payout Coins(int32_t amount) { return {amount, -1, 0, Picture::None}; }
constexpr Payout Item(int category, int product, Picture picture) { return {0, category, product, picture}; }

// Local z of the coin burst: the first after a full roulette, the second when a single closed card
// was left.
constexpr float kBurstDepthFull = -200;
constexpr float kBurstDepthOne = -10;
// Waits between showing a card and crediting it, one for coins and one for items; input stays
// disabled through them.
constexpr float kCoinBurstSeconds = 2;
constexpr float kItemSeconds = 0.5f;
constexpr float kDimmed = 0.33f;
// The group index handed to ChangeSelectedProduct when an item card is equipped.
constexpr int kPrizeRoomGroup = 2;

// Does nothing for an object that is unset or already destroyed, so callers need no check of their
// own.
void SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}

void HapticAndCollectSound() {
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayCollect();
}
}  // namespace

// Rows: the step; columns: stages 1, 2, 3.
const std::array<std::array<Payout, 3>, 9> OfflineRewardWindow::kPayouts = {{
    {{Coins(225), Coins(300), Coins(500)}},
    {{Coins(350), Coins(450), Coins(750)}},
    {{Coins(220), Coins(250), Coins(600)}},
    {{Item(2, 0, Picture::Wheel), Coins(700), Coins(1000)}},
    {{Coins(400), Item(1, 0, Picture::Engine), Coins(800)}},
    {{Coins(180), Coins(500), Item(1, 1, Picture::Engine)}},
    {{Item(0, 0, Picture::CarCVV), Coins(300), Coins(1200)}},
    {{Coins(240), Item(0, 1, Picture::CarFiat), Coins(550)}},
    {{Coins(500), Coins(600), Coins(700)}},
}};

// lockedSecret is left out on purpose of this list of names: it is derived state, filled again
// from the saved flags whenever the cards are laid out.
void OfflineRewardWindow::Describe(Fields<OfflineRewardWindow>& f) {
    f("windowsAnimator", &OfflineRewardWindow::windowsAnimator);
    f("windowsManager", &OfflineRewardWindow::windowsManager);
    f("closeButton", &OfflineRewardWindow::closeButton);
    f("getBonusButton", &OfflineRewardWindow::getBonusButton);
    f("freeButton", &OfflineRewardWindow::freeButton);
    f("videoButton", &OfflineRewardWindow::videoButton);
    f("superGift", &OfflineRewardWindow::superGift);
    f("nextBonusTime", &OfflineRewardWindow::nextBonusTime);
    f("particleSystemCoin", &OfflineRewardWindow::particleSystemCoin);
    f("groupProductCar", &OfflineRewardWindow::groupProductCar);
    f("groupProductEngine", &OfflineRewardWindow::groupProductEngine);
    f("groupProductWheels", &OfflineRewardWindow::groupProductWheels);
    f("groupCategoryCar", &OfflineRewardWindow::groupCategoryCar);
    f("groupCategoryEngine", &OfflineRewardWindow::groupCategoryEngine);
    f("groupCategoryWheels", &OfflineRewardWindow::groupCategoryWheels);
    f("SCG", &OfflineRewardWindow::SCG);
    f("offlineRewardSystem", &OfflineRewardWindow::offlineRewardSystem);
    f("dailySecret", &OfflineRewardWindow::dailySecret);
    f("car_CVV_Image", &OfflineRewardWindow::car_CVV_Image);
    f("car_Fiat_Image", &OfflineRewardWindow::car_Fiat_Image);
    f("engine_Image", &OfflineRewardWindow::engine_Image);
    f("wheel_Image", &OfflineRewardWindow::wheel_Image);
    f("accessClick", &OfflineRewardWindow::accessClick);
    f("freeOrReward", &OfflineRewardWindow::freeOrReward);
    f("cg", &OfflineRewardWindow::cg);
    f("previousCell", &OfflineRewardWindow::previousCell);
    f.Method("Opened", &OfflineRewardWindow::Opened);
    f.Method("Closed", &OfflineRewardWindow::Closed);
    f.Method("PressGetBonusButton", &OfflineRewardWindow::PressGetBonusButton);
    f.Method("RewardedComplete", &OfflineRewardWindow::RewardedComplete);
    f.Method("RewardedFailed", &OfflineRewardWindow::RewardedFailed);
}

void OfflineRewardWindow::Start() {
    if (closeButton) closeButton->AddListener([this] { Closed(); });
    if (getBonusButton) getBonusButton->AddListener([this] { PressGetBonusButton(); });
    // One callback takes both outcomes of the "Daily" ad. The same name is passed to
    // ShowRewardedAd, and the two must match for the result to come back here.
    AdMediator::ServeRewarded("Daily", *this, [this](bool earned) { earned ? RewardedComplete() : RewardedFailed(); });
    if (!windowsManager) windowsManager = World::Current()->FindObjectOfType<SystemWindowsManager>();
    if (windowsAnimator) windowsAnimator->Initialization(windowsManager);
    else Log::Error("Component 'ShowHideWindowAnimator' is null");
    ShowCardsOfStage();
}

// Lays out the grid from the saved state, at start and again when a new stage begins. It reads the
// stage and flags from the system, so both must be up to date before the call.
void OfflineRewardWindow::ShowCardsOfStage() {
    const int stage = offlineRewardSystem ? offlineRewardSystem->indexOfflineReward : 1;
    if (superGift) superGift->SetSprite(SuperGiftFor(stage));
    // The list is appended to below, so cards left from an earlier layout would appear twice.
    lockedSecret.clear();
    for (size_t i = 0; i < dailySecret.size(); ++i) {
        DailySecret* card = dailySecret[i];
        if (!card) continue;
        card->Init(static_cast<int>(i));
        // Without a system, or with too few flags, a card counts as closed.
        const bool open = offlineRewardSystem && i < offlineRewardSystem->productAccess.size() &&
                          offlineRewardSystem->productAccess[i];
        card->HideChange();
        if (!open) {
            card->ClosedSecret();
            lockedSecret.push_back(card);
            continue;
        }
        // What the card paid when it was opened: the payout of its recorded step.
        const Payout& p = PayoutFor(stage, offlineRewardSystem->productFlow[i]);
        // For example, a card recorded with step 3 in stage 1 shows the wheel picture again, while
        // step 0 shows 225 coins.
        if (p.category < 0) card->OpenSecret(p.coins);
        else card->OpenSecret(PictureFor(p.picture));
    }
}

void OfflineRewardWindow::Opened() {
    if (!windowsAnimator) {
        Log::Error("Component 'ShowHideWindowAnimator' is null");
        return;
    }
    // Looked up here as well as in Start, because the system can call Opened from its Awake, when
    // Start may not have run yet.
    if (!windowsManager) windowsManager = World::Current()->FindObjectOfType<SystemWindowsManager>();
    if (windowsManager) windowsManager->AddWindowsToQueue(windowsAnimator);
    else windowsAnimator->ShowWindow();
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    // Arms the bonus button. With no animator the method has already returned and the flag keeps
    // its value.
    accessClick = true;
}

void OfflineRewardWindow::Closed() {
    if (windowsAnimator) windowsAnimator->HideWindow();
    // Coins or a product may have come in: the garage's upgrade buttons show what is affordable now.
    if (SCG)
        for (int category = 0; category < 3; ++category) SCG->UpdateButtonUpgrade(category);
}

// Body, engine and wheels share one path: category indexes two parallel arrays, whose order must
// stay 0 body, 1 engine, 2 wheels. A bad category or a null entry is logged and nothing is
// granted.
void OfflineRewardWindow::GrantPrizeRoomProduct(int category, int product) {
    GroupProduct* const groups[] = {groupProductCar, groupProductEngine, groupProductWheels};
    GroupsCategory* const categories[] = {groupCategoryCar, groupCategoryEngine, groupCategoryWheels};
    if (category < 0 || category > 2) {
        Log::Error("OfflineRewardWindow-GrantPrizeRoomProduct-category " + std::to_string(category) + " is not 0, 1 or 2");
        return;
    }
    GroupProduct* group = groups[category];
    GroupsCategory* equip = categories[category];
    if (!group || !equip) {
        Log::Error("OfflineRewardWindow-GrantPrizeRoomProduct-Prize Room group or category " + std::to_string(category) +
                   " is null");
        return;
    }
    // The garage sets itself up when it starts; a card paid before that must find its groups built.
    if (SCG) SCG->Initialization();
    group->SetOpenedProduct(product);
    equip->ChangeSelectedProduct(kPrizeRoomGroup, product);
}

// Dims the button group and blocks it together, so its look matches whether it can be pressed.
void OfflineRewardWindow::SetControl(bool on) {
    if (!cg) return;
    cg->alpha = on ? 1 : kDimmed;
    cg->interactable = on;
}

// Makes the next card free. Once the offer is finished the free face stays up but dimmed and
// blocked, and freeOrReward is left alone.
void OfflineRewardWindow::UnlockButton() {
    if (offlineRewardSystem && offlineRewardSystem->Finished()) {
        SetActive(freeButton, true);
        SetActive(videoButton, false);
        SetControl(false);
        return;
    }
    SetActive(freeButton, true);
    SetActive(videoButton, false);
    if (nextBonusTime) SetActive(nextBonusTime->gameObject(), false);
    freeOrReward = true;
}

// Back to the video face with the countdown text shown. PayAndFinish calls this after each card,
// so the last card of the offer also ends in the dimmed state here.
void OfflineRewardWindow::LockButton() {
    if (offlineRewardSystem && offlineRewardSystem->Finished()) {
        SetActive(freeButton, true);
        SetActive(videoButton, false);
        SetControl(false);
        return;
    }
    SetActive(freeButton, false);
    SetActive(videoButton, true);
    if (nextBonusTime) SetActive(nextBonusTime->gameObject(), true);
    freeOrReward = false;
}

void OfflineRewardWindow::SetLaterTime(const std::string& text) {
    if (nextBonusTime) nextBonusTime->SetText(text);
}

void OfflineRewardWindow::PressGetBonusButton() {
    // A finished offer, or every card open, has nothing left to turn over.
    const bool cardLeft = offlineRewardSystem && !offlineRewardSystem->Finished() && !lockedSecret.empty();
    if (freeOrReward) {
        if (accessClick && cardLeft) {
            // Cleared before the roulette starts, so a second press cannot start another over the
            // same cards.
            accessClick = false;
            AnalyticsServices::Instance().SendDesignEvent(
                "AddFeatures", "Daily:Open:Index-" + std::to_string(offlineRewardSystem->indexOfflineReward) + "-Step-" +
                                   std::to_string(offlineRewardSystem->stepOfflineReward));
            StartOpening();
            SetControl(false);
        }
    } else if (accessClick && cardLeft && AdMediator::RewardedIsReady() && AdMediator::Instance) {
        accessClick = false;
        AdMediator::Instance->ShowRewardedAd("Daily");
        SetControl(false);
    }
    // Reached on every press, including one that opened nothing.
    HapticAndCollectSound();
}

// The state is checked again because the ad ends some time after the press that started it.
// accessClick remains false until the card has been paid.
void OfflineRewardWindow::RewardedComplete() {
    if (!offlineRewardSystem || offlineRewardSystem->Finished() || lockedSecret.empty()) return;
    StartOpening();
}

// Undoes what the press did before the ad: the button is armed and lit again, and no card or step
// is used up.
void OfflineRewardWindow::RewardedFailed() {
    accessClick = true;
    SetControl(true);
}

// The full roulette needs at least two closed cards to move between; a single one is opened after
// a short pause.
void OfflineRewardWindow::StartOpening() {
    if (lockedSecret.size() < 2) StartRoutine(StartRouletteOne());
    else StartRoutine(StartRoulette());
}

// The first draw stands outside the loop, so draws starts at 1 and the total is at most kMaxDraws.
// The cap guarantees an end, at the price of a possible repeat. previousCell may be left over from
// a longer list, so it is only compared here, not used as an index.
int OfflineRewardWindow::ChooseCell() const {
    const int count = static_cast<int>(lockedSecret.size());
    int cell = Random::Range(0, count);
    for (int draws = 1; draws < kMaxDraws && cell == previousCell && count > 1; ++draws) cell = Random::Range(0, count);
    return cell;
}

Routine OfflineRewardWindow::StartRoulette() {
    // Input stays off until PayAndFinish turns it on again, so a new exit from this routine must
    // restore it too.
    GlobalLockedInput::DisabledInterfaceInputSystem();
    previousCell = ChooseCell();
    lockedSecret[previousCell]->ShowChange();
    co_await Wait::Seconds{kHighlightSeconds};
    // With the first highlight above this makes nine highlights of 0.25 s, 2.25 s in all, before
    // the final draw.
    for (int i = 0; i < 8; ++i) {
        const int cell = ChooseCell();
        lockedSecret[previousCell]->HideChange();
        lockedSecret[cell]->ShowChange();
        previousCell = cell;
        co_await Wait::Seconds{kHighlightSeconds};
    }
    const int final = ChooseCell();
    lockedSecret[previousCell]->HideChange();
    previousCell = final;
    // The final card is turned over without being highlighted first. It is kept as a pointer,
    // which PayAndFinish later uses to find it in lockedSecret.
    DailySecret* card = lockedSecret[final];
    const Payout payout = OpenCard(card);
    co_await PayAndFinish(card, payout, kBurstDepthFull);
}

Routine OfflineRewardWindow::StartRouletteOne() {
    GlobalLockedInput::DisabledInterfaceInputSystem();
    co_await Wait::Seconds{kHighlightSeconds};
    DailySecret* card = lockedSecret.front();
    const Payout payout = OpenCard(card);
    co_await PayAndFinish(card, payout, kBurstDepthOne);
}

// The roulette only chooses which card turns over; the amount comes from the stage and step. All
// progress is stored here, before the waits and the payment in PayAndFinish.
OfflineRewardWindow::Payout OfflineRewardWindow::OpenCard(DailySecret* card) {
    OfflineRewardSystem& system = *offlineRewardSystem;
    // Copied before the step moves on: afterwards the same lookup would give the next card's
    // payout.
    const Payout payout = PayoutFor(system.indexOfflineReward, system.stepOfflineReward);
    if (payout.category < 0) card->OpenSecret(payout.coins);
    else card->OpenSecret(PictureFor(payout.picture));
    const size_t id = static_cast<size_t>(std::clamp(card->ID, 0, OfflineRewardSystem::kCards - 1));
    system.productAccess[id] = true;
    system.SaveKeys();
    // Remembers the step by grid position, so ShowCardsOfStage can show the same payout later. A
    // card with ID 4 opened at step 3 stores 3 in slot 4.
    system.productFlow[id] = system.stepOfflineReward;
    system.SaveFlow();
    // Nine cards make a stage; the ninth of the last stage finishes the offer.
    system.stepOfflineReward += 1;
    // The ninth card of stage 1 moves step 8 to 9, which becomes stage 2, step 0. In stage 3 the
    // step stays at 9, which is what Finished tests.
    if (system.stepOfflineReward >= OfflineRewardSystem::kCards && system.indexOfflineReward < OfflineRewardSystem::kLastStage) {
        system.stepOfflineReward = 0;
        system.indexOfflineReward += 1;
    }
    SettingsStore::SetInt("IndexOfflineReward", system.indexOfflineReward);
    SettingsStore::SetInt("StepOfflineReward", system.stepOfflineReward);
    return payout;
}

Routine OfflineRewardWindow::PayAndFinish(DailySecret* card, Payout payout, float burstDepth) {
    co_await Wait::Seconds{kHighlightSeconds};
    if (payout.category < 0) {
        if (particleSystemCoin) {
            // Uses the card's grid ID, not its place in lockedSecret, which shifts as cards are
            // removed. ID 5, the last card of the middle row, gives (296, -70).
            const Vector2 at = kCoinBurstPositions[static_cast<size_t>(std::clamp(card->ID, 0, 8))];
            particleSystemCoin->transform()->SetLocalPosition(Vector3(at.x, at.y, burstDepth));
            particleSystemCoin->Play();
        }
        co_await Wait::Seconds{kCoinBurstSeconds};
    } else {
        GrantPrizeRoomProduct(payout.category, payout.product);
        co_await Wait::Seconds{kItemSeconds};
    }
    CurrencyCounter::useSound = true;
    // An item card adds 0 coins, as its product was granted above.
    GlobalVariables::CurrencyAdd(payout.category < 0 ? payout.coins : 0, Types::TypeCurrency::soft1, false);
    GlobalVariables::SaveCurrency();
    // Must come before the empty check below, which decides whether the stage is over.
    std::erase(lockedSecret, card);

    OfflineRewardSystem& system = *offlineRewardSystem;
    const bool finished = system.Finished();
    if (lockedSecret.empty()) {
        Closed();
        if (!finished) {
            // The flags must be cleared before ShowCardsOfStage reads them, or the new stage would
            // be laid out with every card open. OpenCard has already advanced the stage, so the
            // new super gift appears too. A finished offer skips this and keeps its cards open.
            for (size_t i = 0; i < system.productAccess.size(); ++i) system.productAccess[i] = false;
            ShowCardsOfStage();
            system.SaveKeys();
        }
        GlobalLockedInput::EnabledInterfaceInputSystem();
    } else {
        GlobalLockedInput::EnabledInterfaceInputSystem();
        // Not set when the last card closes the window; there the next Opened arms the button.
        accessClick = true;
    }
    LockButton();
    // The full wait starts again after a video card as well as a free one.
    system.StartCountdownTimer();
    if (!finished) SetControl(true);
}

// Maps step to row and stage to column less one: step 3 in stage 1 is row 3, column 0, the wheels.
// Step 9 of a finished offer is held to row 8.
const OfflineRewardWindow::Payout& OfflineRewardWindow::PayoutFor(int stage, int step) {
    return kPayouts[static_cast<size_t>(std::clamp(step, 0, 8))][static_cast<size_t>(std::clamp(stage, 1, 3) - 1)];
}

const std::string& OfflineRewardWindow::PictureFor(Picture picture) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    switch (picture) {
        case Picture::CarCVV: return car_CVV_Image;
        case Picture::CarFiat: return car_Fiat_Image;
        case Picture::Engine: return engine_Image;
        case Picture::Wheel: return wheel_Image;
        default: return none;
    }
}

// Tests ranges rather than exact values at both ends, so a stage below 1 gets the first picture
// and one above 3 the last.
const std::string& OfflineRewardWindow::SuperGiftFor(int stage) const {
    if (stage == 2) return car_Fiat_Image;
    if (stage >= 3) return engine_Image;
    return car_CVV_Image;
}
