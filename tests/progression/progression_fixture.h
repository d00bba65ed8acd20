#pragma once
// A tiny world for the side rewards: a memory store that survives "launches" (each launch resets the
// class-level state and builds the components again over the same store), and the offline reward's
// system with its window and nine cards, wired as the main scene wires them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/global_variables.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/wall_clock.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/daily_secret.h"
#include "progression/offline_reward_system.h"
#include "progression/offline_reward_window.h"
#include "ui/show_hide_window_animator.h"
#include "ui/system_windows_manager.h"

class ProgressionFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 16;

    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        Time::Reset();
    }
    void TearDown() override {
        world.reset();
        Statics::ResetAll();
    }

    // A new process over the same store: class-level state as at start, a fresh world.
    void NewProcess() {
        world.reset();
        const int64_t offset = WallClock::offsetSeconds;
        Statics::ResetAll();
        WallClock::offsetSeconds = offset;
        Time::Reset();
        world = std::make_unique<World>();
        Log::Clear();
    }

    void Frame() { world->Frame(kFrame); }
    void Seconds(float s) {
        for (int n = static_cast<int>(s / kFrame + 0.5f); n > 0; --n) Frame();
    }
    // Frames until the condition holds, at most `limit` seconds; false when it never does.
    bool Until(const std::function<bool()>& condition, float limit = 30) {
        for (float t = 0; t <= limit; t += kFrame) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    GameObject* Child(const char* name, GameObject* parent) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }

    // The offline reward as the main scene has it; the system wakes (and charges the time away)
    // when the scene becomes active.
    void LaunchOfflineReward() {
        NewProcess();
        GameObject* scene = GameObject::Create("Scene");
        scene->SetActive(false);
        manager = Child("Queue", scene)->AddComponent<SystemWindowsManager>();
        manager->cooldownTime = 0;
        manager->wTimer = 0;
        GameObject* panel = Child("OfflineRewardWindow", scene);
        auto* group = panel->AddComponent<CanvasGroup>();
        animator = panel->AddComponent<ShowHideWindowAnimator>();
        animator->windowGroup = group;
        window = panel->AddComponent<OfflineRewardWindow>();
        window->windowsAnimator = animator;
        window->windowsManager = manager;
        GameObject* control = Child("GetBonus", panel);
        window->cg = control->AddComponent<CanvasGroup>();
        window->freeButton = Child("Free", control);
        window->videoButton = Child("Video", control);
        window->nextBonusTime = Child("Time", control)->AddComponent<Text>();
        window->superGift = Child("SuperGift", panel)->AddComponent<Image>();
        window->car_CVV_Image = "CVV";
        window->car_Fiat_Image = "Fiat";
        window->engine_Image = "Engine";
        window->wheel_Image = "Wheel";
        cards.clear();
        for (int i = 0; i < OfflineRewardSystem::kCards; ++i) {
            GameObject* go = Child("Card", panel);
            auto* card = go->AddComponent<DailySecret>();
            card->locked = Child("Locked", go);
            card->unlocked = Child("Unlocked", go);
            card->rewardCoin = Child("Coin", card->unlocked);
            card->rewardItem = Child("Item", card->unlocked);
            card->change = Child("Change", go);
            card->rewardCount = Child("Count", card->rewardCoin)->AddComponent<Text>();
            card->itemPrize = Child("Prize", card->rewardItem)->AddComponent<Image>();
            cards.push_back(card);
        }
        window->dailySecret = cards;
        system = Child("OfflineRewardSystem", scene)->AddComponent<OfflineRewardSystem>();
        system->offlineRewardWindow = window;
        window->offlineRewardSystem = system;
        scene->SetActive(true);
        Frame();
    }

    // The window is queued or on screen.
    bool WindowUp() const { return !manager->windows.empty(); }
    bool FreeFace() const { return window->freeOrReward && window->freeButton->activeSelf() && !window->videoButton->activeSelf(); }

    // The countdown runs out now; the window opens on its free face.
    void FreeCardNow() {
        system->countdownTime = 0.001f;
        Frame();
    }
    // Presses the free offer and lets the roulette finish; the coins it paid.
    int OpenFreeCard() {
        FreeCardNow();
        const int before = GlobalVariables::softCurrency1;
        const size_t closed = window->lockedSecret.size();
        const int stage = system->indexOfflineReward, step = system->stepOfflineReward;
        window->PressGetBonusButton();
        EXPECT_TRUE(Until([&] {
            return system->indexOfflineReward != stage || system->stepOfflineReward != step;
        })) << "stage " << stage << " step " << step;
        // Paid once the countdown restarts, at the end of the sequence.
        EXPECT_TRUE(Until([&] { return system->countdownTime > 60; }));
        (void)closed;
        return GlobalVariables::softCurrency1 - before;
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    SystemWindowsManager* manager = nullptr;
    ShowHideWindowAnimator* animator = nullptr;
    OfflineRewardWindow* window = nullptr;
    OfflineRewardSystem* system = nullptr;
    std::vector<DailySecret*> cards;
};
