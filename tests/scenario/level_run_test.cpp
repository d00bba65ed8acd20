// One launch, several levels in a row, the way a player goes through them: follow the hints to the
// line, play the reward game, collect (or retry after a loss) and start the next level from the
// menu. Each race must end, and every won race must bring the next level: the vehicles' set-up, the
// finish line and the reset between levels all have to survive the return to the menu.

#include <gtest/gtest.h>

#include <string>

#include "hint_driver.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

bool MenuReady(DriverProcess& game) {
    return PassGiftWindow(game, 20) && game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 60) &&
           game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20) && CloseCollectionWindow(game);
}

const std::string kScreen = "MenuCanvas/SafeArea/FinalMenu/FinishUI";

bool Active(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "object"}, {"path", path}}).value("active", false);
}

bool WaitActive(DriverProcess& game, const std::string& path, double seconds) {
    return game.Send({{"cmd", "wait"}, {"path", path}, {"active", true}, {"timeout", seconds}})["ok"] == true;
}

bool Tap(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "tap"}, {"path", path}}).value("took", false);
}

// The player's way back: the reward game with a few taps and the window's own button, as a
// player presses them (collect, or "no, thanks" to the video; retry after a loss).
bool BackToMenu(DriverProcess& game, bool won) {
    if (!won) {
        game.Send({{"cmd", "step"}, {"frames", 10}});
        DeclineOpponentCar(game);
        return WaitActive(game, kScreen + "/LevelFailed/ButtonRetry", 10) && Tap(game, kScreen + "/LevelFailed/ButtonRetry");
    }
    const std::string complete = kScreen + "/LevelComplete";
    for (int i = 0; i < 400 && !Active(game, complete); ++i) {
        for (const char* reward : {"/NeedleGame/TapButton", "/RouletteGame/TapButton"})
            if (Active(game, kScreen + reward)) Tap(game, kScreen + reward);
        game.Send({{"cmd", "step"}, {"frames", 10}});
        DeclineOpponentCar(game);
    }
    if (!WaitActive(game, complete, 10)) return false;
    for (int i = 0; i < 300; ++i) {
        game.Send({{"cmd", "step"}, {"frames", 6}});
        for (const char* button : {"/ButtonNext", "/ButtonNoThanks"})
            if (Active(game, complete + button) && Tap(game, complete + button)) {
                // A roulette's bonus prize offers a bonus level after the payout and the gift window;
                // this player skips it.
                if (game.Get("FinishUI", "setBonusLevel") == true) {
                    if (!PassGiftWindow(game, 12)) return false;
                    DeclineBonusLevel(game, 12);
                }
                return true;
            }
    }
    return false;
}

TEST(LevelRun, FourLevelsInARowThroughTheFinishScreen) {
    DriverProcess game(MakeTempDir(), {"--remote-config", "on"});
    // The car event's window opens by itself the first time the menu comes back past level 2; its own
    // scenario closes it (side_rewards_test.cpp). Here it counts as shown already.
    game.Send({{"cmd", "store_set"}, {"key", "FirstShowHougqiEvent"}, {"int", 2}});
    int races = 0;
    while (game.Get("GlobalVariables", "levelOfGame").get<int>() <= 4 && races < 7) {
        ASSERT_TRUE(MenuReady(game)) << "no menu before race " << races + 1 << ": level complete "
                                      << Active(game, kScreen + "/LevelComplete") << ", failed "
                                      << Active(game, kScreen + "/LevelFailed") << ", final menu "
                                      << Active(game, "MenuCanvas/SafeArea/FinalMenu");
        const int level = game.Get("GlobalVariables", "levelOfGame").get<int>();
        ++races;
        ASSERT_TRUE(DriveFollowingHints(game, level, 90).ended) << "race " << races << " on level " << level << " never ended, at x = "
                                             << game.Get("PlayerController", "positionX");
        const bool won = game.Get("GameController", "victory") == true;
        ASSERT_TRUE(BackToMenu(game, won)) << "no way back to the menu after race " << races << " ("
                                            << (won ? "won" : "lost") << "): needle " << Active(game, kScreen + "/NeedleGame")
                                            << ", complete " << Active(game, kScreen + "/LevelComplete") << ", next "
                                            << Active(game, kScreen + "/LevelComplete/ButtonNext") << ", no thanks "
                                            << Active(game, kScreen + "/LevelComplete/ButtonNoThanks") << ", final menu "
                                            << Active(game, "MenuCanvas/SafeArea/FinalMenu");
        ASSERT_TRUE(MenuReady(game));
        EXPECT_EQ(game.Get("GlobalVariables", "levelOfGame").get<int>(), won ? level + 1 : level)
            << "after race " << races << " (" << (won ? "won" : "lost") << ")";
    }
    EXPECT_GT(game.Get("GlobalVariables", "levelOfGame").get<int>(), 4) << "level 4 not passed in " << races << " races";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
