#pragma once
// A tiny world for the side rewards: a memory store that survives "launches" (each launch resets the
// class-level state and builds the components again over the same store), the offline reward's
// system with its window and nine cards, and a small garage (three categories of three groups of
// four products, with the catalogue and the upgrade buttons), wired as the main scene wires them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/global_variables.h"
#include "garage/button_upgrade_parameters.h"
#include "garage/group_button.h"
#include "garage/group_get_random_product.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "garage/shop_customize_groups.h"
#include "platform/ui/button.h"
#include "platform/engine/application.h"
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
        Application::systemLanguage = SystemLanguage::English;  // a test may have picked another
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

    GameObject* Child(const std::string& name, GameObject* parent) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }

    // The catalogue and the garage view under `scene`; it sets itself up when the scene starts.
    void BuildGarage(GameObject* scene) {
        // The equipped products, read from the store as the progress record reads them at start.
        GlobalVariables::currentSkinCar = SettingsStore::GetInt("CurrentSkinCar");
        GlobalVariables::currentSkinEngine = SettingsStore::GetInt("CurrentSkinEngine");
        GlobalVariables::currentSkinWheels = SettingsStore::GetInt("CurrentSkinWheels");
        GlobalVariables::currentSkinGroupCar = SettingsStore::GetInt("CurrentSkinGroupCar");
        GlobalVariables::currentSkinGroupEngine = SettingsStore::GetInt("CurrentSkinGroupEngine");
        GlobalVariables::currentSkinGroupWheels = SettingsStore::GetInt("CurrentSkinGroupWheels");
        Child("Catalogue", scene)->AddComponent<SettingShopCustomize>();
        GameObject* view = Child("Garage", scene);
        garage = view->AddComponent<ShopCustomizeGroups>();
        for (int c = 0; c < 3; ++c) {
            GameObject* strip = Child("Category" + std::to_string(c), view);
            GroupsCategory* category = strip->AddComponent<GroupsCategory>();
            category->IDskinCategory = c;
            GameObject* upgradeObject = Child("Upgrade" + std::to_string(c), view);
            upgrade[c] = upgradeObject->AddComponent<ButtonUpgradeParameters>();
            upgrade[c]->byCoins = Child("ByCoins", upgradeObject);
            upgrade[c]->byFree = Child("ByFree", upgradeObject);
            upgrade[c]->byMax = Child("ByMax", upgradeObject);
            category->buttonUpgradeParameters = upgrade[c];
            garageCategories[c] = category;
            garage->groupsCategory.push_back(category);
            for (int g = 0; g < 3; ++g) {
                GameObject* groupObject = Child("Group" + std::to_string(g), strip);
                GroupProduct* group = groupObject->AddComponent<GroupProduct>();
                groupObject->AddComponent<GroupGetRandomProduct>();
                group->categoryy = c;
                group->groupp = g;
                group->buttonUpgradeParameter = upgrade[c];
                garageGroups[c][g] = group;
                for (int p = 0; p < 4; ++p) {
                    GameObject* go = Child("Product" + std::to_string(p), groupObject);
                    GroupButton* b = go->AddComponent<GroupButton>();
                    b->categoryFor = c;
                    b->groupFor = g;
                    b->productClosed = Child("Closed", go)->AddComponent<Button>();
                    b->productOpened = Child("Opened", go)->AddComponent<Button>();
                    b->changeFrame = Child("Frame", go);
                    for (int level = 0; level < 10; ++level) b->upgradeParam.push_back({std::to_string(level), 100});
                }
            }
        }
    }
    // Product `p` of Prize Room group of category `c` shows unlocked in the garage and is off its
    // locked list.
    bool OwnedInGarage(int c, int p) const {
        const GroupProduct* group = garageGroups[c][2];
        const GroupButton* b = group->ButtonAt(p);
        return b && b->IsOpened() && std::find(group->lockedProductID.begin(), group->lockedProductID.end(), b) ==
                                         group->lockedProductID.end();
    }
    bool EquippedInGarage(int c, int g, int p) const {
        return garageCategories[c]->currentSelectedGroupID == g && garageCategories[c]->currentSelectedProductID == p;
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
        BuildGarage(scene);
        window->groupProductCar = garageGroups[0][2];
        window->groupProductEngine = garageGroups[1][2];
        window->groupProductWheels = garageGroups[2][2];
        window->groupCategoryCar = garageCategories[0];
        window->groupCategoryEngine = garageCategories[1];
        window->groupCategoryWheels = garageCategories[2];
        window->SCG = garage;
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
    ShopCustomizeGroups* garage = nullptr;
    std::array<GroupsCategory*, 3> garageCategories{};
    std::array<ButtonUpgradeParameters*, 3> upgrade{};
    GroupProduct* garageGroups[3][3] = {};
};
