// The keyboard and a gamepad through the real game: a level started, driven, rewarded and collected
// without touching the screen, and a race left for the menu with Escape or the pad's B.

#include <gtest/gtest.h>

#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const std::string kComplete = "MenuCanvas/SafeArea/FinalMenu/FinishUI/LevelComplete";

class Controls : public ::testing::Test {
protected:
    Controls() : game_(MakeTempDir(), {"--remote-config", "on"}) {}

    json Ok(const json& command) {
        json answer = game_.Send(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump() << "\n" << game_.StderrText();
        return answer;
    }
    json Get(const std::string& component, const std::string& field) {
        return Ok({{"cmd", "get"}, {"component", component}, {"field", field}})["value"];
    }
    void Key(const std::string& key, const std::string& phase) { Ok({{"cmd", "key"}, {"key", key}, {"phase", phase}}); }
    // A press and release, one frame apart, as a finger on a key gives.
    void Press(const std::string& key) {
        Key(key, "down");
        Ok({{"cmd", "step"}, {"frames", 1}});
        Key(key, "up");
        Ok({{"cmd", "step"}, {"frames", 1}});
    }
    void PadButton(const std::string& button) {
        Ok({{"cmd", "pad"}, {"button", button}, {"phase", "down"}});
        Ok({{"cmd", "step"}, {"frames", 1}});
        Ok({{"cmd", "pad"}, {"button", button}, {"phase", "up"}});
        Ok({{"cmd", "step"}, {"frames", 1}});
    }
    void ReachMainMenu(const std::string& level) {
        ASSERT_TRUE(game_.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game_.StderrText();
        ASSERT_TRUE(game_.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", level, 10));
        ASSERT_TRUE(game_.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10));
    }
    bool WaitActive(const std::string& path, double seconds) {
        return game_.Send({{"cmd", "wait"}, {"path", path}, {"active", true}, {"timeout", seconds}})["ok"] == true;
    }

    DriverProcess game_;
};

TEST_F(Controls, LevelOnePlayedWithTheKeyboardOnly) {
    ReachMainMenu("Level_01");
    Press("return");
    ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 2)) << "Enter did not start the race";

    Key("space", "down");
    ASSERT_TRUE(game_.WaitFor("", "GlobalVariables", "endLevel", true, 240)) << "Space did not drive to the finish";
    Key("space", "up");
    ASSERT_EQ(Get("GameController", "victory"), true);

    // The needle game takes Enter as TAP!, then Enter collects what it reached.
    ASSERT_TRUE(WaitActive("MenuCanvas/SafeArea/FinalMenu/FinishUI/NeedleGame", 3));
    Ok({{"cmd", "step"}, {"seconds", 0.5}});
    for (int i = 0; i < 6; ++i) Press("return");
    ASSERT_TRUE(WaitActive(kComplete + "/ButtonNext", 40)) << "no collect button";
    Ok({{"cmd", "step"}, {"seconds", 0.5}});
    const int before = Get("GlobalVariables", "softCurrency1");
    Press("return");
    Ok({{"cmd", "step"}, {"seconds", 3}});
    EXPECT_GT(Get("GlobalVariables", "softCurrency1").get<int>(), before) << "Enter did not collect";
    // The gift window follows the first win; Enter continues once its bar has filled.
    ASSERT_TRUE(WaitActive("MenuCanvas/SafeArea/FinalMenu/GiftWindow/ButtonContinue", 6)) << "no gift window";
    Press("return");
    ReachMainMenu("Level_02");
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

// The side arrows step the pedal and Down closes it; the pad's trigger presses it; Escape (and the
// pad's B) press the race screen's restart button, which takes the race back to the menu.
TEST_F(Controls, ArrowsStepThePedalAndEscapeOrBLeavesTheRace) {
    ReachMainMenu("Level_01");
    PadButton("a");
    ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 2)) << "the pad's A did not start the race";
    Ok({{"cmd", "step"}, {"seconds", 1}});
    for (int i = 0; i < 3; ++i) Press("right");
    Ok({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_NEAR(Get("Accelerator", "newPower").get<float>(), 0.3f, 1e-4);
    Press("left");
    EXPECT_NEAR(Get("Accelerator", "newPower").get<float>(), 0.2f, 1e-4);
    Press("down");
    EXPECT_EQ(Get("Accelerator", "newPower").get<float>(), 0.0f);
    Ok({{"cmd", "pad"}, {"axis", "righttrigger"}, {"value", 0.6}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_NEAR(Get("Accelerator", "newPower").get<float>(), 0.6f, 1e-4);
    Ok({{"cmd", "pad"}, {"axis", "righttrigger"}, {"value", 0}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(Get("Accelerator", "newPower").get<float>(), 0.0f) << "the released trigger keeps the pedal";

    Press("escape");
    ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", false, 5)) << "Escape did not leave the race";
    ReachMainMenu("Level_01");
    EXPECT_EQ(Get("GlobalVariables", "levelOfGame"), 1) << "a restart keeps the level";

    Press("return");
    ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 2));
    Ok({{"cmd", "step"}, {"seconds", 1}});
    PadButton("b");
    ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", false, 5)) << "the pad's B did not leave the race";
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

// A window on top takes the keys: Enter does not start the race under the settings window, and
// Escape closes it; then Enter starts the race again.
TEST_F(Controls, EscapeClosesTheWindowOnTopAndEnterWaitsForIt) {
    const std::string settings = "MenuCanvas/SafeArea/SettingsWindow";
    ReachMainMenu("Level_01");
    Ok({{"cmd", "step"}, {"seconds", 0.5}});
    ASSERT_EQ(Ok({{"cmd", "tap"}, {"path", std::string(kMainMenu) + "/Buttons/Settings"}})["took"], true);
    Ok({{"cmd", "step"}, {"seconds", 1}});
    ASSERT_EQ(Ok({{"cmd", "object"}, {"path", settings}})["alpha"], 1.0);
    Press("return");
    Ok({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_EQ(Get("GameController", "accessControl"), false) << "Enter started the race under the settings window";
    Press("escape");
    Ok({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_EQ(Ok({{"cmd", "object"}, {"path", settings}})["alpha"], 0.0) << "Escape did not close the window";
    Press("return");
    EXPECT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 2)) << "Enter did not start the race";
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(Controls, PadCommandRefusesWhatNoPadHas) {
    for (const json& bad : {json{{"cmd", "pad"}}, json{{"cmd", "pad"}, {"button", "z"}, {"phase", "down"}},
                            json{{"cmd", "pad"}, {"button", "a"}, {"phase", "sideways"}},
                            json{{"cmd", "pad"}, {"axis", "righttrigger"}, {"value", -0.5}},
                            json{{"cmd", "pad"}, {"axis", "leftx"}, {"value", 2}},
                            json{{"cmd", "pad"}, {"axis", "wheel"}, {"value", 0.5}}}) {
        json answer = game_.Send(bad);
        EXPECT_EQ(answer["ok"], false) << bad.dump();
        EXPECT_TRUE(answer.contains("error")) << answer.dump();
    }
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

}  // namespace
