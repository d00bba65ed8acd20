/*
 * Presses the restart button through a real Button click and checks what reaches the race
 * controller, the ad service and the log. The static flag ButtonGoToHome::activity gates it: a
 * press while it is true restarts the race and clears it, so further presses do nothing until it
 * is set again. Statics are reset around each test because that flag would otherwise carry over.
 */
#include "flow/button_go_to_home.h"

#include <gtest/gtest.h>

#include "flow/game_controller.h"
#include "menu_stand_ins.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"

namespace {

// The race controller as the restart button reaches it: counts restarts.
class RestartCounter : public GameController {
public:
    // The override only counts, so a press can be checked without running a real restart.
    int restarts = 0;
    void RestartGame() override { ++restarts; }
};

class ButtonGoToHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Log::Clear();
        RegisterMenuStandIns();
        controller = GameObject::Create("GameController")->AddComponent<RestartCounter>();
        // The race controller starts by asking for its scene loader and menu switcher.
        controller->sceneLoader = GameObject::Create("ScenesLoader")->AddComponent<ScenesLoaderFake>();
        controller->menuChanger = GameObject::Create("MenuChanger")->AddComponent<MenuChangerFake>();
        GameObject* go = GameObject::Create("Restart");
        button = go->AddComponent<Button>();
        // Both components sit on one object and no listener is added here, so connecting the click
        // is left to ButtonGoToHome.
        restart = go->AddComponent<ButtonGoToHome>();
        restart->gameController = controller;
        world.Frame(1.0f / 60);
    }
    void TearDown() override { Statics::ResetAll(); }

    World world;
    RestartCounter* controller = nullptr;
    Button* button = nullptr;
    ButtonGoToHome* restart = nullptr;
};

TEST_F(ButtonGoToHomeTest, RestartsOncePerRace) {
    // Created after SetUp's frame, so the button cannot have found the ad service by then.
    auto* ads = GameObject::Create("Ads")->AddComponent<AdMediatorFake>();
    ButtonGoToHome::activity = true;  // the race controller arms it at the start of a race
    button->Click();
    button->Click();
    EXPECT_EQ(controller->restarts, 1);
    // Two clicks but one entry: the ignored press must not show an ad either.
    EXPECT_EQ(ads->interstitials, std::vector<std::string>{"Restart"});
    EXPECT_FALSE(ButtonGoToHome::activity);

    ButtonGoToHome::activity = true;  // the next race
    button->Click();
    EXPECT_EQ(controller->restarts, 2);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(ButtonGoToHomeTest, DoesNothingBeforeARaceStarts) {
    auto* ads = GameObject::Create("Ads")->AddComponent<AdMediatorFake>();
    // The flag is left as the reset in SetUp made it, which has to be false even after a test that
    // armed it.
    button->Click();
    EXPECT_EQ(controller->restarts, 0);
    EXPECT_TRUE(ads->interstitials.empty());
}

TEST_F(ButtonGoToHomeTest, RestartsWithoutAnAdService) {
    ButtonGoToHome::activity = true;
    button->Click();
    EXPECT_EQ(controller->restarts, 1);
    // A missing ad service is worth a warning, but it must not hold back the restart.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ButtonGoToHome-PressButton-interstitial not shown"));
}

}  // namespace
