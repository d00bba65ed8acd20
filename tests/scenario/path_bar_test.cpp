// The race's path bar through the real game, on every level of a run and not only the first after
// launch: three levels in a row through the finish screen (the last one raced against the
// opponent), and the next level coming up from the menu however fast or slow its scene loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hint_driver.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const std::string kScreen = "MenuCanvas/SafeArea/FinalMenu/FinishUI";
const std::string kBar = "RaceHud/PathBar";

std::string SceneOf(int level) { return (level < 10 ? "Level_0" : "Level_") + std::to_string(level); }

// What the bar shows at one moment of a race.
struct BarReading {
    float seconds = 0;
    bool measuring = false;
    float progress = 0, progressBot = 0;
    float fill = 0;
    float markerX = 0, botMarkerX = 0;  // the markers' left edges on screen, in window pixels
    bool botMarkerShown = false;
};

class PathBar : public ::testing::Test {
protected:
    // A first launch writes the progress record; the game then starts again on `level`.
    void LaunchOnLevel(int level) {
        dataDir_ = MakeTempDir();
        {
            DriverProcess first(dataDir_, {"--remote-config", "on"});
            first.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20);
            first.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", level}});
            // The car event's window opens by itself the first time the menu comes back past level 2; its own
            // scenario closes it (side_rewards_test.cpp). Here it counts as shown already.
            first.Send({{"cmd", "store_set"}, {"key", "FirstShowHougqiEvent"}, {"int", 2}});
            first.Finish();
        }
        game_ = std::make_unique<DriverProcess>(dataDir_, std::vector<std::string>{"--remote-config", "on"});
    }

    json Ok(const json& command) {
        json answer = game_->Send(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump() << "\n" << game_->StderrText();
        return answer;
    }
    json Get(const std::string& component, const std::string& field, const std::string& path = "") {
        json command = {{"cmd", "get"}, {"component", component}, {"field", field}};
        if (!path.empty()) command["path"] = path;
        return Ok(command)["value"];
    }
    bool Active(const std::string& path) { return game_->Send({{"cmd", "object"}, {"path", path}}).value("active", false); }
    bool Tap(const std::string& path) { return game_->Send({{"cmd", "tap"}, {"path", path}}).value("took", false); }

    // The main menu of `level`, its track loaded and the loading screen gone.
    void ReachMainMenu(int level) {
        ASSERT_TRUE(PassGiftWindow(*game_, 20)) << "the gift window was not left";
        ASSERT_TRUE(game_->WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 60)) << game_->StderrText();
        ASSERT_TRUE(game_->WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", SceneOf(level), 20));
        ASSERT_TRUE(game_->WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20));
        ASSERT_TRUE(CloseCollectionWindow(*game_));
        // Past the menu's reset of the camera, the vehicles and the bar.
        Ok({{"cmd", "step"}, {"seconds", 1.0}});
    }

    BarReading Read(float seconds) {
        BarReading r;
        r.seconds = seconds;
        r.measuring = Get("FinishPath", "init") == true;
        r.progress = Get("FinishPath", "progress").get<float>();
        r.progressBot = Get("FinishPath", "progressBot").get<float>();
        r.fill = Ok({{"cmd", "object"}, {"path", kBar + "/Fill"}}).value("fill", -1.0f);
        const json point = Ok({{"cmd", "object"}, {"path", kBar + "/Point"}});
        const json pointBot = Ok({{"cmd", "object"}, {"path", kBar + "/PointBot"}});
        r.markerX = point.contains("rect") ? point["rect"][0].get<float>() : 0;
        r.botMarkerShown = pointBot.value("active", false);
        r.botMarkerX = pointBot.contains("rect") ? pointBot["rect"][0].get<float>() : 0;
        return r;
    }

    // Drives the race of `level` as a careful player does, reading the bar once a second.
    std::vector<BarReading> DriveReadingTheBar(int level, float maxSeconds) {
        std::vector<BarReading> readings;
        const HintDrive drive = DriveFollowingHints(*game_, level, maxSeconds, [&](float seconds) {
            if (static_cast<int>(seconds * 10 + 0.5f) % 10 == 0) readings.push_back(Read(seconds));
        });
        EXPECT_TRUE(drive.stepsOk);
        return readings;
    }

    // The bar followed the race: measuring throughout, starting near the start, the fill and the
    // player's marker going along with the progress, which rose well past the start.
    static void ExpectBarFollowed(const std::vector<BarReading>& readings, bool opponent) {
        ASSERT_GE(readings.size(), 5u);
        const BarReading& first = readings.front();
        const BarReading& last = readings.back();
        EXPECT_LT(first.progress, 0.1f) << "the bar did not start from the start of this level";
        // The first reading that is off says what went wrong; the ones after it would say the same.
        for (const BarReading& r : readings) {
            const bool fillShowsProgress = std::abs(r.fill - std::min(r.progress, 1.0f)) < 0.01f;
            if (r.measuring && fillShowsProgress && r.botMarkerShown == opponent) continue;
            ADD_FAILURE() << "at " << r.seconds << " s of the race: measuring " << r.measuring << ", progress " << r.progress
                          << ", fill " << r.fill << ", opponent's marker shown " << r.botMarkerShown;
            break;
        }
        EXPECT_GT(last.progress, first.progress + 0.4f) << "the player's progress did not rise";
        EXPECT_GT(last.markerX, first.markerX + 100) << "the player's marker did not move along the bar";
        if (opponent) {
            EXPECT_GT(last.progressBot, readings.front().progressBot + 0.3f) << "the opponent's progress did not rise";
            EXPECT_GT(last.botMarkerX, first.botMarkerX + 80) << "the opponent's marker did not move along the bar";
        }
    }

    // The reward game tapped a few times, then the level-complete window's own button.
    bool BackToMenuAfterAWin() {
        const std::string complete = kScreen + "/LevelComplete";
        for (int i = 0; i < 400 && !Active(complete); ++i) {
            for (const char* reward : {"/NeedleGame/TapButton", "/RouletteGame/TapButton"})
                if (Active(kScreen + reward)) Tap(kScreen + reward);
            game_->Send({{"cmd", "step"}, {"frames", 10}});
            DeclineOpponentCar(*game_);
        }
        for (int i = 0; i < 300 && Active(complete); ++i) {
            game_->Send({{"cmd", "step"}, {"frames", 6}});
            for (const char* button : {"/ButtonNext", "/ButtonNoThanks"})
                if (Active(complete + button) && Tap(complete + button)) {
                    // A roulette's bonus prize offers a bonus level after the payout; skipped here.
                    if (game_->Get("FinishUI", "setBonusLevel") == true) {
                        // The gift window comes before the offer.
                        if (!PassGiftWindow(*game_, 12)) return false;
                        DeclineBonusLevel(*game_, 12);
                    }
                    return true;
                }
        }
        return false;
    }

    std::string dataDir_;
    std::unique_ptr<DriverProcess> game_;
};

// Level 3 is the first after launch; 4 and 5 come through the finish screen's return to the menu.
TEST_F(PathBar, FollowsEachOfThreeLevelsInARowUpToTheOpponentRace) {
    LaunchOnLevel(3);
    for (int level = 3; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ReachMainMenu(level);
        const bool opponent = level == 5;
        // On the opponent level the last race is read for a while, whoever wins it.
        const std::vector<BarReading> readings = DriveReadingTheBar(level, opponent ? 20 : 90);
        ExpectBarFollowed(readings, opponent);
        if (opponent) break;
        ASSERT_EQ(Get("GameController", "victory"), true) << "level " << level << " was not won";
        EXPECT_GT(readings.back().progress, 0.95f) << "a won race ends with the bar full";
        ASSERT_TRUE(BackToMenuAfterAWin()) << "no way back to the menu after level " << level;
        ASSERT_TRUE(game_->WaitFor("", "GlobalVariables", "levelOfGame", level + 1, 10)) << "the win did not bring the next level";
    }
    EXPECT_EQ(game_->Finish(), 0) << game_->StderrText();
}

// The menu's reset runs a fixed time after the return to the menu: the next level's set-up must
// win over it whether its scene comes up before that (no loading screen, or the usual short one)
// or after it (a loading screen slower than the reset).
TEST_F(PathBar, TheNextLevelSetsTheBarUpHoweverLongItsSceneTakesToLoad) {
    LaunchOnLevel(1);
    ReachMainMenu(1);
    struct Case {
        const char* name;
        bool loadingScreen;
        float screenSeconds;
        int level;
    };
    const Case cases[] = {
        {"at once, without a loading screen", false, 0, 4},
        {"behind the usual loading screen", true, 0.2f, 6},
        {"behind a loading screen slower than the reset", true, 0.8f, 8},
    };
    bool racing = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ok({{"cmd", "set"}, {"component", "ScenesLoader"}, {"field", "useLoadingScreen"}, {"value", c.loadingScreen}});
        Ok({{"cmd", "set"}, {"component", "ScenesLoader"}, {"field", "timerOpenLoadingScreen"}, {"value", c.screenSeconds}});
        Ok({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", c.level}});
        // From a race the way back is the restart button's; the first case starts in the menu.
        Ok({{"cmd", "call"}, {"component", "GameController"}, {"method", racing ? "RestartGame" : "GoToMenu"}});
        ReachMainMenu(c.level);
        EXPECT_EQ(Get("FinishPath", "init"), true) << "the bar is switched off in the menu of level " << c.level;
        Ok({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        DeclineTestDrive(*game_);
        racing = true;
        const json screen = Ok({{"cmd", "screen"}});
        const float x = screen["width"].get<float>() * 0.5f, y = screen["height"].get<float>() * 0.7f;
        Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        Ok({{"cmd", "pointer"}, {"phase", "move"}, {"x", x}, {"y", y - screen["dpi"].get<float>() * 1.2f}});
        const BarReading before = Read(0);
        Ok({{"cmd", "step"}, {"seconds", 5.0}});
        const BarReading after = Read(5);
        Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
        EXPECT_TRUE(after.measuring);
        EXPECT_LT(before.progress, 0.05f);
        EXPECT_GT(after.progress, before.progress + 0.05f) << "the bar stood still on level " << c.level;
        EXPECT_NEAR(after.fill, after.progress, 0.01f);
        EXPECT_GT(after.markerX, before.markerX);
    }
    EXPECT_EQ(game_->Finish(), 0) << game_->StderrText();
}

}  // namespace
