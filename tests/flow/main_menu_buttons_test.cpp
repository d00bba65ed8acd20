#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/global_variables.h"
#include "flow/general_button_all_level.h"
#include "flow/general_button_bonus.h"
#include "flow/general_button_collection.h"
#include "flow/general_button_go_home.h"
#include "flow/general_button_offer.h"
#include "flow/general_button_settings.h"
#include "flow/general_button_skins.h"
#include "garage/setting_shop_customize.h"
#include "menu_stand_ins.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "progression/hongqi_event.h"
#include "progression/offline_reward_window.h"
#include "ui/show_hide_window_animator.h"
#include "ui/system_windows_manager.h"

namespace {

class MainMenuButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Log::Clear();
        RegisterMenuStandIns();
        window = GameObject::Create("Window");
    }
    void TearDown() override { Statics::ResetAll(); }

    // A menu button object carrying the platform Button and the component under test.
    template <class T>
    T* MenuButton() {
        GameObject* go = GameObject::Create("MenuButton");
        go->AddComponent<Button>();
        return go->AddComponent<T>();
    }
    // Starts the components, then clicks the way a finger would.
    void Click(Component* c) {
        world.Frame(1.0f / 60);
        c->GetComponent<Button>()->Click();
    }

    World world;
    GameObject* window = nullptr;
};

// One row per button. The test creates the window object and hands it to make, which returns the
// button ready to be clicked. addWindow may be null, and tests have to check that before calling
// it.
struct WindowButtonCase {
    const char* button;
    std::function<Component*(MainMenuButtonsTest&, GameObject*)> make;
    // Adds the window the button expects and gives its Opened and Closed counts.
    std::function<std::pair<const int*, const int*>(GameObject*)> addWindow;
    const char* missingLine;
};

// Builds a row for button class B and window class W. The window field has a different name in
// each button, so it comes in as a pointer to member. The lambdas copy name and field because they
// run long after this call has returned.
template <class B, class W>
WindowButtonCase Case(const char* name, GameObject* B::*field, const char* missingLine) {
    return {name,
            [name, field](MainMenuButtonsTest&, GameObject* window) {
                GameObject* go = GameObject::Create(std::string(name) + "Object");
                go->AddComponent<Button>();
                B* b = go->AddComponent<B>();
                // Assigned before the button's first frame, which comes later in Click.
                b->*field = window;
                return static_cast<Component*>(b);
            },
            [](GameObject* window) {
                W* w = window->AddComponent<W>();
                // Pointers, not values, are returned: the test holds them before the click and
                // reads the counts after it.
                return std::pair<const int*, const int*>(&w->opened, &w->closed);
            },
            missingLine};
}

// A button whose window the game builds: no stand-in, the button reaches the window by its type.
template <class B>
WindowButtonCase TypedCase(const char* name, GameObject* B::*field, const char* missingLine) {
    // WindowStandIn merely fills the template parameter here. Its addWindow is dropped on the next
    // line, so it is not put on an object.
    WindowButtonCase c = Case<B, WindowStandIn>(name, field, missingLine);
    c.addWindow = nullptr;
    return c;
}

// The order matters: rows 1 (Bonus) and 3 (Offer) are picked by index in the queue test below, so
// a new row belongs at the end.
const WindowButtonCase kWindowButtons[] = {
    Case<GeneralButton_Skins, ShopCustomizeWindowStandIn>("Skins", &GeneralButton_Skins::windowSkins,
                                                           "Component 'SettingWindows' is null"),
    TypedCase<GeneralButton_Bonus>("Bonus", &GeneralButton_Bonus::windowBonus, "Component 'SettingWindows' is null"),
    Case<GeneralButton_AllLevel, AllLevelWindowFake>("AllLevel", &GeneralButton_AllLevel::windowAllLevel,
                                                         "Component 'AllLevelWindow' is null"),
    TypedCase<GeneralButton_Offer>("Offer", &GeneralButton_Offer::windowOffer, "Component 'HongqiEvent' is null"),
    Case<GeneralButton_Settings, SettingsWindowFake>("Settings", &GeneralButton_Settings::windowSetting,
                                                         "Component 'SettingWindows' is null"),
};

// The window object is set but carries the wrong component, so the button must look for its own
// type and not settle for a reference that is not null. Exactly one line is expected per click.
TEST_F(MainMenuButtonsTest, WindowButton_MissingWindowWritesItsLineAndDoesNothingElse) {
    for (const WindowButtonCase& c : kWindowButtons) {
        SCOPED_TRACE(c.button);
        Log::Clear();
        // A window of another kind does not count as the expected one.
        GameObject* other = GameObject::Create("OtherWindow");
        other->AddComponent<MenuChangerFake>();
        Click(c.make(*this, other));
        std::vector<LogLine> lines = Log::TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_EQ(lines[0].text, c.missingLine);
    }
}

TEST_F(MainMenuButtonsTest, WindowButton_OpensItsWindow) {
    for (const WindowButtonCase& c : kWindowButtons) {
        if (!c.addWindow) continue;
        SCOPED_TRACE(c.button);
        Log::Clear();
        GameObject* target = GameObject::Create("Target");
        // The window is added before the button is made and clicked, so the lookup can find it.
        auto [opened, closed] = c.addWindow(target);
        Click(c.make(*this, target));
        EXPECT_EQ(*opened, 1);
        EXPECT_EQ(*closed, 0);
        EXPECT_EQ(Log::ErrorCount(), 0);
    }
}

// The offline-reward and car-event buttons queue their real windows' animators.
TEST_F(MainMenuButtonsTest, WindowButton_QueuesTheOfflineRewardAndCarEventWindows) {
    struct Row {
        const char* button;
        std::function<Component*(MainMenuButtonsTest&, GameObject*)> make;
        std::function<void(GameObject*, ShowHideWindowAnimator*, SystemWindowsManager*)> addWindow;
    };
    // Reuses how the table makes the button, and adds a real window wired to the animator and
    // queue of this pass.
    const Row rows[] = {
        {"Bonus", kWindowButtons[1].make,
         [](GameObject* go, ShowHideWindowAnimator* a, SystemWindowsManager* m) {
             auto* w = go->AddComponent<OfflineRewardWindow>();
             w->windowsAnimator = a;
             w->windowsManager = m;
         }},
        {"Offer", kWindowButtons[3].make,
         [](GameObject* go, ShowHideWindowAnimator* a, SystemWindowsManager* m) {
             auto* w = go->AddComponent<HongqiEvent>();
             w->windowsAnimator = a;
             w->windowsManager = m;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        Log::Clear();
        // Each row gets its own queue, so a size of 1 means this click added exactly one entry.
        GameObject* queue = GameObject::Create("Queue");
        auto* manager = queue->AddComponent<SystemWindowsManager>();
        GameObject* target = GameObject::Create("Target");
        target->AddComponent<CanvasGroup>();
        auto* animator = target->AddComponent<ShowHideWindowAnimator>();
        animator->windowGroup = target->GetComponent<CanvasGroup>();
        r.addWindow(target, animator, manager);
        Click(r.make(*this, target));
        ASSERT_EQ(manager->windows.size(), 1u);
        EXPECT_EQ(manager->windows[0].get(), animator);
        EXPECT_EQ(Log::ErrorCount(), 0);
    }
}

// With the toggle on, clicks alternate: open, close, open.
TEST_F(MainMenuButtonsTest, Settings_ToggleOpensThenCloses) {
    auto* w = window->AddComponent<SettingsWindowFake>();
    auto* settings = MenuButton<GeneralButton_Settings>();
    settings->windowSetting = window;
    settings->toggle = true;
    Click(settings);
    EXPECT_EQ(w->opened, 1);
    EXPECT_EQ(w->closed, 0);
    settings->GetComponent<Button>()->Click();
    EXPECT_EQ(w->closed, 1);
    settings->GetComponent<Button>()->Click();
    EXPECT_EQ(w->opened, 2);

    // With the toggle off, each click opens. Two more clicks raise opened from 2 to 4, while
    // closed stays at 1.
    settings->toggle = false;
    settings->GetComponent<Button>()->Click();
    settings->GetComponent<Button>()->Click();
    EXPECT_EQ(w->opened, 4);
    EXPECT_EQ(w->closed, 1);
}

// The fill is (level - 1) / 30, capped at 1: level 16 gives 15 / 30 = 0.5, and level 45 would give
// 44 / 30 but stays at 1. The text cuts the percentage instead of rounding it, so 29 / 30 at level
// 30 reads 96%, not 97%.
TEST_F(MainMenuButtonsTest, Offer_ProgressByLevel) {
    struct Row {
        int level;
        float fill;
        const char* text;
    };
    const Row rows[] = {{1, 0, "0%"}, {4, 0.1f, "10%"}, {16, 0.5f, "50%"}, {30, 29 / 30.0f, "96%"},
                        {31, 1, "100%"}, {45, 1, "100%"}};
    auto* offer = MenuButton<GeneralButton_Offer>();
    offer->progressBarFill = GameObject::Create("Bar")->AddComponent<Image>();
    offer->progresBarValue = GameObject::Create("Value")->AddComponent<Text>();
    world.Frame(1.0f / 60);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        GlobalVariables::levelOfGame = r.level;
        offer->UpdateProgress();
        EXPECT_FLOAT_EQ(offer->progressBarFill->fillAmount(), r.fill);
        EXPECT_EQ(offer->progresBarValue->text, r.text);
        EXPECT_TRUE(offer->gameObject()->activeSelf());
    }
}

// Once the car has been seen as owned, access stays true, and later updates hide the button
// without the car still being there.
TEST_F(MainMenuButtonsTest, Offer_HidesForGoodOnceTheEventCarIsOwned) {
    GlobalVariables::levelOfGame = 5;
    auto* offer = MenuButton<GeneralButton_Offer>();
    world.Frame(1.0f / 60);
    EXPECT_FALSE(offer->access);

    SettingShopCustomize::productAccess["Category0.G2.P3"] = true;
    offer->UpdateProgress();
    EXPECT_TRUE(offer->access);
    EXPECT_FALSE(offer->gameObject()->activeSelf());

    // Taking the car back (a revoked test drive) does not bring the button back.
    SettingShopCustomize::productAccess["Category0.G2.P3"] = false;
    // Switched on by hand, so that the inactive state checked below can come only from the
    // following update.
    offer->gameObject()->SetActive(true);
    offer->UpdateProgress();
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    // The map is static, so it is emptied here to keep the entry from outliving this test.
    SettingShopCustomize::productAccess.clear();
}

// Here the shared window object carries the menu changer. Its recorded calls show that one click
// makes one change, with just the first of the four flags set.
TEST_F(MainMenuButtonsTest, GoHome_ShowsOnlyTheMainMenu) {
    auto* changer = window->AddComponent<MenuChangerFake>();
    auto* home = MenuButton<GeneralButton_GoHome>();
    home->menuChanger = changer;
    Click(home);
    ASSERT_EQ(changer->calls.size(), 1u);
    EXPECT_EQ(changer->calls[0], (std::vector<bool>{true, false, false, false}));
}

}  // namespace
