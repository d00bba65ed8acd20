/*
 * Runs the rescue from help bubble to coin payout. Start wires the button and registers the
 * "SaveGirl" outcome with AdMediator; Init then takes in a level's objects and opens the offer,
 * and Update keeps the bubble on the car. ShowRewarded requests the video, and the mediator later
 * answers through RewardedComplete or RewardedFailed. The access flag links these steps: it allows
 * one request at a time and one completed rescue per Init.
 */
#include "progression/save_cow_girl.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "core/global_variables.h"
#include "finish/currency_counter.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ad_mediator.h"

namespace {
constexpr const char* kRescuesKey = "CoinGirlLevel";
constexpr const char* kSitting = "CowGirl_Sitting_Animation";
constexpr const char* kDance = "CowGirl_Dance_Animation";
// Where the character sits in the broken car and where it dances once the car is repaired.
const Vector3 kSittingPosition{0.581f, 1.703f, 2.896f};
const Vector3 kSittingRotation{0, -2, 0};
const Vector3 kDancePosition{0.447f, 0.64f, 4.505f};
const Vector3 kDanceRotation{0, 12, 0};

// The destroyed check matters because level objects can go away while a video plays or
// CoinSequence waits.
void SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}

void Pose(Animation* character, const char* clip, const Vector3& position, const Vector3& rotation) {
    if (!character) return;
    character->Play(clip);
    character->transform()->SetLocalPosition(position);
    character->transform()->SetLocalEulerAngles(rotation);
}
}  // namespace

void SaveCowGirl::Describe(Fields<SaveCowGirl>& f) {
    f("cam", &SaveCowGirl::cam);
    f("canvas", &SaveCowGirl::canvas);
    f("helpMessage", &SaveCowGirl::helpMessage);
    f("message", &SaveCowGirl::message);
    f("rewardCounter", &SaveCowGirl::rewardCounter);
    f("cg", &SaveCowGirl::cg);
    f("button", &SaveCowGirl::button);
    f("coinParticle", &SaveCowGirl::coinParticle);
    f("windowReward", &SaveCowGirl::windowReward);
    f("windowCurrency", &SaveCowGirl::windowCurrency);
    f("init", &SaveCowGirl::init);
    f("factorX", &SaveCowGirl::factorX);
    f("factorY", &SaveCowGirl::factorY);
    f("access", &SaveCowGirl::access);
    // The mediator can also call RewardedComplete and RewardedFailed by these registered names, so
    // they must match its placement table.
    f.Method("ShowRewarded", &SaveCowGirl::ShowRewarded);
    f.Method("Reset", &SaveCowGirl::Reset);
    f.Method("RewardedComplete", &SaveCowGirl::RewardedComplete);
    f.Method("RewardedFailed", &SaveCowGirl::RewardedFailed);
}

void SaveCowGirl::Start() {
    SetActive(helpMessage, false);
    SetActive(windowReward, false);
    SetActive(windowCurrency, false);
    if (button) button->AddListener([this] { ShowRewarded(); });
    AdMediator::ServeRewarded("SaveGirl", *this, [this](bool earned) { earned ? RewardedComplete() : RewardedFailed(); });
}

void SaveCowGirl::Init(GameObject* carPosition, GameObject* breaking, GameObject* complete, Animation* character) {
    groupBreaking = breaking;
    groupComplete = complete;
    animator = character;
    Pose(character, kSitting, kSittingPosition, kSittingRotation);
    obj = carPosition;
    init = true;
    if (canvas && Screen::width > 0 && Screen::height > 0) {
        // Canvas units per screen pixel: a canvas 1080 wide on a 1440 pixel screen gives 0.75.
        // With a screen size of zero the division is skipped and the old factors stay.
        factorX = canvas->rect().width / static_cast<float>(Screen::width);
        factorY = canvas->rect().height / static_cast<float>(Screen::height);
    }
    // The bubble is moved before it is shown, so it does not appear at the place of an earlier
    // car.
    PlaceBubble(0);
    SetActive(helpMessage, true);
    access = true;
}

void SaveCowGirl::PlaceBubble(float rise) {
    GameObject* car = obj.get();
    if (!cam || !car || !message) return;
    const Vector3 p = cam->WorldToScreenPoint(car->transform()->position());
    // The rise is added after scaling, so it is the same canvas distance at every resolution: with
    // a factor of 0.75 and a rise of 350, a y of 800 pixels becomes 950.
    message->anchoredPosition = Vector2(p.x * factorX, p.y * factorY + rise);
}

void SaveCowGirl::Update() {
    if (!init) return;
    PlaceBubble(kBubbleRise);
    const bool ready = AdMediator::RewardedIsReady();
    if (cg) {
        // Without a loaded video the bubble is made invisible and its controls are disabled, but
        // the object stays active and comes back as soon as a video is ready.
        cg->alpha = ready ? 1 : 0;
        cg->interactable = ready;
    }
}

// Stops the tracking and hides the bubble; the references to level objects stay until the next
// Init replaces them.
void SaveCowGirl::Reset() {
    init = false;
    SetActive(helpMessage, false);
}

void SaveCowGirl::ShowRewarded() {
    if (access && AdMediator::RewardedIsReady() && AdMediator::Instance) {
        AdMediator::Instance->ShowRewardedAd("SaveGirl");
        // Closes the offer while the video is pending. RewardedFailed opens it again; after a
        // success it stays closed until the next Init.
        access = false;
    }
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayCollect();
}

void SaveCowGirl::RewardedComplete() {
    SetActive(helpMessage, false);
    SetActive(groupBreaking.get(), false);
    SetActive(groupComplete.get(), true);
    Pose(animator.get(), kDance, kDancePosition, kDanceRotation);
    SetActive(windowReward, true);
    SetActive(windowCurrency, true);
    // The clamp keeps the index inside the five rewards. With 0 stored, the reward is 500 and 1 is
    // saved; with 4 it is 1500 and 5 is saved; from then on 5 is clamped to 4, so it pays 1500 and
    // saves 5 again.
    const int32_t done = std::clamp(SettingsStore::GetInt(kRescuesKey), 0, 4);
    const int32_t reward = RewardFor(done);
    SettingsStore::SetInt(kRescuesKey, done + 1);
    if (rewardCounter) rewardCounter->SetText("+" + std::to_string(reward));
    StartRoutine(CoinSequence(reward));
}

void SaveCowGirl::RewardedFailed() { access = true; }

int32_t SaveCowGirl::RewardFor(int32_t done) { return kRewards[std::clamp(done, 0, 4)]; }

// Timed from the rescue: particles at 0.5 seconds, coins credited and saved at 2, both reward
// windows closed at 3.5.
Routine SaveCowGirl::CoinSequence(int32_t reward) {
    co_await Wait::Seconds{0.5f};
    if (coinParticle) coinParticle->Play();
    co_await Wait::Seconds{1.5f};
    CurrencyCounter::useSound = true;
    GlobalVariables::CurrencyAdd(reward, Types::TypeCurrency::soft1, false);
    GlobalVariables::SaveCurrency();
    co_await Wait::Seconds{1.5f};
    SetActive(windowReward, false);
    SetActive(windowCurrency, false);
}
