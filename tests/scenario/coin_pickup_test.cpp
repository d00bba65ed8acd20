// The coins of the first level, picked up by the shipped car in the real game: the car's hull,
// body pieces and wheels all pass through each coin, and the race's count must rise by exactly one
// per coin that disappears, never more. Back in the menu the level's coins are there again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hint_driver.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

bool MenuReady(DriverProcess& game) {
    return game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 60) && game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20);
}

std::vector<std::string> Coins(DriverProcess& game) {
    std::vector<std::string> paths;
    const json found = game.Send({{"cmd", "find"}, {"component", "MoneyBonus"}});
    for (const json& p : found.value("paths", json::array())) paths.push_back(p.get<std::string>());
    return paths;
}

int Hidden(DriverProcess& game, const std::vector<std::string>& coins) {
    int hidden = 0;
    for (const std::string& coin : coins)
        if (!game.Send({{"cmd", "object"}, {"path", coin}}).value("active", true)) ++hidden;
    return hidden;
}

TEST(CoinPickup, EveryCoinTheCarTakesOnLevelOneCountsOnce) {
    DriverProcess game(MakeTempDir());
    ASSERT_TRUE(MenuReady(game));
    ASSERT_EQ(game.Get("ScenesLoader", "currentSceneName"), "Level_01");
    const std::vector<std::string> coins = Coins(game);
    ASSERT_GE(coins.size(), 5u) << "the first level lays a line of coins";
    ASSERT_EQ(Hidden(game, coins), 0);

    int mismatches = 0;
    std::string first;
    const HintDrive drive = DriveFollowingHints(game, 1, 90, [&](float seconds) {
        const int counted = game.Get("GlobalVariables", "softCurrency2").get<int>();
        const int hidden = Hidden(game, coins);
        if (counted != hidden && mismatches++ == 0)
            first = std::to_string(counted) + " counted for " + std::to_string(hidden) + " coins taken, after " +
                    std::to_string(seconds) + " s";
    });
    ASSERT_TRUE(drive.ended) << "the race never ended, at x = " << game.Get("PlayerController", "positionX");
    const int taken = Hidden(game, coins);
    EXPECT_EQ(mismatches, 0) << first;
    EXPECT_EQ(game.Get("GlobalVariables", "softCurrency2").get<int>(), taken);
    EXPECT_GT(taken, 0) << "the car drove past every coin of the level";
    std::cout << taken << " of " << coins.size() << " coins taken on level 1\n";

    // The next race starts from a fresh level: every coin shown and unspent.
    game.Send({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
    ASSERT_TRUE(MenuReady(game));
    const std::vector<std::string> again = Coins(game);
    EXPECT_FALSE(again.empty());
    EXPECT_EQ(Hidden(game, again), 0) << "coins taken last race are back with the new level";
    for (const std::string& coin : again)
        EXPECT_EQ(game.Send({{"cmd", "get"}, {"path", coin}, {"component", "MoneyBonus"}, {"field", "activateSystemPlayer"}})["value"], false)
            << coin;
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
