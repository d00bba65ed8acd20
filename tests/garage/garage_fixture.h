/*
 * Builds the object tree that the garage tests run on and moves it forward in fixed steps. A test
 * first fills the settings store, then calls Launch(), which loads the saved state, builds the
 * window and runs one frame; after that it presses buttons and advances time with Frame, Frames or
 * Seconds. The store is chosen once in SetUp() and outlives each Launch(), while the world and the
 * statics do not. All raw pointers here belong to the current world and are set again by Build().
 */
#pragma once
// A small garage built in code over a memory store: three categories of three groups with a few
// product buttons each, the upgrade buttons, the page dots, the arrows and one unlock panel with a
// priced button per group, wired as the garage window wires them. Each Launch() is a fresh start
// of the game over the same store (catalogue and progress record loaded again).

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "core/global_variables.h"
#include "garage/bar_filled.h"
#include "garage/button_upgrade_parameters.h"
#include "garage/condition_button_unlock_random_cur.h"
#include "garage/condition_category.h"
#include "garage/condition_group.h"
#include "garage/condition_system.h"
#include "garage/garage_types.h"
#include "garage/group_button.h"
#include "garage/group_get_random_product.h"
#include "garage/group_points.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "garage/shop_customize_groups.h"
#include "ui/global_locked_input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/services/event_sink.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/second_analytics_service.h"
#include "platform/store/memory_backend.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class GarageFixture : public ::testing::Test {
protected:
    // A power of two, so adding up frame times in a float brings no rounding error: 64 frames make
    // exactly one second.
    static constexpr float kFrame = 1.0f / 64;

    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        // Chosen here and not in Launch(), so what a test writes before a launch, or saves during
        // one, is still there after the next.
        SettingsStore::UseMemoryBackend();
        RegisterGarageTypes();
        // A fixed seed makes the random unlocks the same in each run.
        Random::InitState(7);
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed while the statics they may use are
        // still in place.
        world_.reset();
        Statics::ResetAll();
    }

    // A fresh start over the store: catalogue, progress record, then the garage, set up.
    void Launch(int productsPerGroup = 4) {
        // The old world is removed before the statics are reset and before a new one is made.
        // GameObject::Create takes no world, so the new one has to exist before the first object.
        world_.reset();
        Statics::ResetAll();
        Time::Reset();
        world_ = std::make_unique<World>();
        GameObject* keep = GameObject::Create("Keep");
        // Progress and catalogue come before Build(), because prices, levels and opened products
        // on the garage's buttons depend on them.
        keep->AddComponent<GlobalVariables>();
        keep->AddComponent<SettingShopCustomize>();
        Build(productsPerGroup);
        // The first frame lets the components set themselves up, so tests can check the state
        // right after Launch().
        Frame();
    }

    void Frame() { world_->Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Rounds to the nearest frame: 3.1 seconds give 198.4, so 198 frames run, which is about 3.09
    // seconds. Keep some distance from a limit under test.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    static Button* MakeButton(const std::string& name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }

    // Products are tied to their group only by their parent and by these two indices; no list is
    // handed over. Tests reach them later through Product().
    GroupButton* MakeProduct(Transform* parent, int category, int group, int product) {
        GameObject* go = GameObject::Create("Product" + std::to_string(product), parent);
        GroupButton* b = go->AddComponent<GroupButton>();
        b->categoryFor = category;
        b->groupFor = group;
        b->productClosed = MakeButton("Closed", go->transform());
        b->productOpened = MakeButton("Opened", go->transform());
        GameObject::Create("Picture", b->productOpened->transform())->AddComponent<Image>();
        b->changeFrame = GameObject::Create("Frame", go->transform());
        b->effectFrame = GameObject::Create("Effect", go->transform());
        // Starts off, so a lit effect frame in a test can only come from the unlock animation.
        b->effectFrame->SetActive(false);
        GameObject* bar = GameObject::Create("Bar", go->transform());
        // Nine segments for the nine upgrades from level 0 to level 9, all in place before
        // BarFilled is added to their parent.
        for (int i = 0; i < 9; ++i) GameObject::Create("Segment" + std::to_string(i), bar->transform())->AddComponent<Image>();
        b->barFilled = bar->AddComponent<BarFilled>();
        b->productValue = GameObject::Create("Value", go->transform())->AddComponent<Text>();
        // Ten entries, one for each level from 0 to 9. Level 0 is {"100", 100} and level 3 is
        // {"130", 400}, the numbers the upgrade tests count with.
        for (int level = 0; level < 10; ++level)
            b->upgradeParam.push_back({std::to_string(100 + 10 * level), 100 * (level + 1)});
        return b;
    }

    // The three children are the alternative faces of the button: coins, video and top level. The
    // cost text sits under the coin face, so it disappears with it. Build() adds the link to the
    // window afterwards.
    ButtonUpgradeParameters* MakeUpgradeButton(Transform* parent, int category) {
        GameObject* go = GameObject::Create("Upgrade" + std::to_string(category), parent);
        ButtonUpgradeParameters* u = go->AddComponent<ButtonUpgradeParameters>();
        u->button = go->AddComponent<Button>();
        u->byCoins = GameObject::Create("ByCoins", go->transform());
        u->byFree = GameObject::Create("ByFree", go->transform());
        u->byMax = GameObject::Create("ByMax", go->transform());
        u->coinsCost = GameObject::Create("Cost", u->byCoins->transform())->AddComponent<Text>();
        return u;
    }

    void Build(int productsPerGroup) {
        GameObject* window = GameObject::Create("Garage");
        scg = window->AddComponent<ShopCustomizeGroups>();
        scg->title = GameObject::Create("Title", window->transform())->AddComponent<Text>();
        scg->buttonLeft = MakeButton("Left", window->transform());
        scg->buttonRight = MakeButton("Right", window->transform());
        GameObject* dots = GameObject::Create("Dots", window->transform());
        scg->groupsPoint = dots->AddComponent<GroupPoints>();
        for (int i = 0; i < 3; ++i) {
            GameObject* dot = GameObject::Create("Dot" + std::to_string(i), dots->transform());
            dot->AddComponent<Image>();
            // All dots start hidden, so those that show were switched on by the garage.
            dot->SetActive(false);
            scg->groupsPoint->points.push_back(dot);
        }
        GameObject* panels = GameObject::Create("Conditions", window->transform());
        scg->conditionSystem = panels->AddComponent<ConditionSystem>();
        for (int c = 0; c < 3; ++c) {
            GameObject* strip = GameObject::Create("Category" + std::to_string(c), window->transform());
            GroupsCategory* category = strip->AddComponent<GroupsCategory>();
            category->IDskinCategory = c;
            // One button per category, placed under the window and not under the category's strip.
            // The category and its three groups all point to it, so it has to follow whichever
            // product is selected.
            upgrade[c] = MakeUpgradeButton(window->transform(), c);
            upgrade[c]->SCG = scg;
            category->buttonUpgradeParameters = upgrade[c];
            categories[c] = category;
            scg->groupsCategory.push_back(category);
            // Panels mirror the garage as category, then group. ConditionSystem gets no list of
            // them, so their place under its object and the order of creation are what links them
            // to the indices.
            GameObject* panelCategory = GameObject::Create("Panels" + std::to_string(c), panels->transform());
            panelCategory->AddComponent<ConditionCategory>();
            for (int g = 0; g < 3; ++g) {
                GameObject* groupObject = GameObject::Create("Group" + std::to_string(g), strip->transform());
                GroupProduct* group = groupObject->AddComponent<GroupProduct>();
                groupObject->AddComponent<GroupGetRandomProduct>();
                // The indices must equal the position in groups, since store keys and the tests'
                // lookups both count categories and groups from 0.
                group->categoryy = c;
                group->groupp = g;
                group->buttonUpgradeParameter = upgrade[c];
                groups[c][g] = group;
                for (int p = 0; p < productsPerGroup; ++p) MakeProduct(groupObject->transform(), c, g, p);

                GameObject* panel = GameObject::Create("Panel" + std::to_string(g), panelCategory->transform());
                ConditionGroup* conditionGroup = panel->AddComponent<ConditionGroup>();
                GameObject* buy = GameObject::Create("Buy", panel->transform());
                ConditionButton_UnlockRandomCur* price = buy->AddComponent<ConditionButton_UnlockRandomCur>();
                price->forCategory = c;
                price->forGroup = g;
                price->button = buy->AddComponent<Button>();
                price->counterValue = GameObject::Create("Price", buy->transform())->AddComponent<Text>();
                // Listed as a main button, so the panel can hide the price while it stays on
                // screen itself.
                conditionGroup->mainButtons.push_back(buy);
                prices[c][g] = price;
                conditionPanels[c][g] = panel;
            }
        }
    }

    // p must be below the productsPerGroup given to Launch().
    GroupButton* Product(int c, int g, int p) const { return groups[c][g]->ButtonAt(p); }
    // Takes the parents into account: a panel that is on inside a category that is off does not
    // count as shown. A null object counts as hidden.
    static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
    static bool Selected(const GroupButton* b) { return b->changeFrame->activeSelf(); }

    std::unique_ptr<World> world_;
    ShopCustomizeGroups* scg = nullptr;
    std::array<GroupsCategory*, 3> categories{};
    std::array<ButtonUpgradeParameters*, 3> upgrade{};
    // The first index is the category and the second the group, here and in the two arrays below.
    GroupProduct* groups[3][3] = {};
    ConditionButton_UnlockRandomCur* prices[3][3] = {};
    GameObject* conditionPanels[3][3] = {};
};
