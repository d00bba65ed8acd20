// A won level's coins and the level they pay for, through the real game killed at moments from the
// collect tap to the menu: the next launch on the same data folder finds the first level unpaid, or
// the coins with the second level, never the coins with the first level to win (and be paid) again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hint_driver.h"

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const std::string kScreen = "MenuCanvas/SafeArea/FinalMenu/FinishUI";
const std::string kComplete = kScreen + "/LevelComplete";

bool MenuReady(DriverProcess& game) {
    return game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 60) && game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20);
}

bool Active(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "object"}, {"path", path}}).value("active", false);
}

bool Tap(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "tap"}, {"path", path}}).value("took", false);
}

int Balance(DriverProcess& game) { return game.Get("GlobalVariables", "softCurrency1").get<int>(); }
int Level(DriverProcess& game) { return game.Get("GlobalVariables", "levelOfGame").get<int>(); }
bool Step(DriverProcess& game, int frames) { return game.Send({{"cmd", "step"}, {"frames", frames}})["ok"] == true; }

struct Launched {
    int level;
    int coins;
};

// Level 1 won and collected on a fresh data folder; the game stands at the frame of the tap, its reward
// in `reward`.
void WinAndCollectLevelOne(DriverProcess& game, int& reward) {
    ASSERT_TRUE(MenuReady(game)) << game.StderrText();
    ASSERT_EQ(Level(game), 1);
    ASSERT_EQ(Balance(game), 0);
    ASSERT_TRUE(DriveFollowingHints(game, 1, 90).ended) << "level 1 never ended";
    ASSERT_EQ(game.Get("GameController", "victory"), true) << "level 1 was lost";
    for (int i = 0; i < 400 && !Active(game, kComplete); ++i) {
        if (Active(game, kScreen + "/NeedleGame")) Tap(game, kScreen + "/NeedleGame/TapButton");
        Step(game, 10);
    }
    ASSERT_TRUE(Active(game, kComplete)) << "no level-complete window";
    // The final menu fades in before its buttons take touches.
    ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/FinalMenu", "CanvasGroup", "alpha", 1, 2));
    Step(game, 2);
    const std::string shown = game.Send({{"cmd", "object"}, {"path", kComplete + "/Card/RewardPanel/Amount"}})["text"];
    ASSERT_EQ(shown.rfind('+', 0), 0u) << shown;
    reward = std::stoi(shown.substr(1));
    ASSERT_GT(reward, 0);
    ASSERT_TRUE(Tap(game, kComplete + "/ButtonNext"));
}

Launched Relaunch(const std::string& dataDir) {
    DriverProcess game(dataDir, {"--remote-config", "on"});
    EXPECT_TRUE(MenuReady(game)) << game.StderrText();
    Launched found{Level(game), Balance(game)};
    // The record is what the store holds.
    EXPECT_EQ(game.Send({{"cmd", "store"}, {"key", "LevelOfGame"}})["value"], found.level);
    EXPECT_EQ(game.Send({{"cmd", "store"}, {"key", "SoftCurrency1"}})["value"], found.coins);
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    return found;
}

// The kill moments, in frames from the payout (the frame the balance moves): before it, on it, and
// over the second and a half to the interstitial and the second more to the menu.
TEST(PayoutKill, CoinsAndTheNextLevelSurviveAKillTogether) {
    const std::vector<int> offsets = {0, -1, 1, -60, 30, 60, 89, 90, 91, 120, 150};
    int payoutFrame = -1;  // frames from the tap, found in the first round
    int unpaid = 0, paid = 0;
    for (int offset : offsets) {
        SCOPED_TRACE("killed " + std::to_string(offset) + " frames from the payout");
        const std::string dataDir = MakeTempDir();
        int reward = 0;
        {
            DriverProcess game(dataDir, {"--remote-config", "on"});
            WinAndCollectLevelOne(game, reward);
            if (HasFatalFailure()) return;
            if (payoutFrame < 0) {
                for (int frame = 1; frame <= 4 * 60 && payoutFrame < 0; ++frame) {
                    ASSERT_TRUE(Step(game, 1));
                    if (Balance(game) != 0) payoutFrame = frame;
                }
                ASSERT_GT(payoutFrame, 0) << "the coins were never paid";
            } else if (payoutFrame + offset > 0) {
                ASSERT_TRUE(Step(game, payoutFrame + offset));
            }
            game.Kill();
        }
        const Launched found = Relaunch(dataDir);
        EXPECT_TRUE((found.level == 1 && found.coins == 0) || (found.level == 2 && found.coins == reward))
            << "the next launch found level " << found.level << " with " << found.coins << " coins (reward " << reward
            << ")";
        (found.level == 1 ? unpaid : paid) += 1;
        if (offset < 0) EXPECT_EQ(found.level, 1) << "killed before the payout";
        else EXPECT_EQ(found.level, 2) << "killed after the payout";
    }
    EXPECT_GT(unpaid, 0);
    EXPECT_GT(paid, 0);
}

}  // namespace
