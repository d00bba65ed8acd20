// Levels 1 to 6 in one launch, through every window a player meets after a race: the reward game,
// the level-complete window (declined), the gift window (continued while it fills, claimed for a
// video when full), and the collection window when it first shows (its boxes opened, then closed).
// After each level: the coins, the collection's boxes and parts, and the products owned.

#include <gtest/gtest.h>

#include <string>

#include "hint_driver.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const std::string kScreen = "MenuCanvas/SafeArea/FinalMenu/FinishUI";
const std::string kGift = "MenuCanvas/SafeArea/FinalMenu/GiftWindow";
const std::string kCollection = "MenuCanvas/SafeArea/CollectionWindow/Panel";

bool Active(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "object"}, {"path", path}}).value("active", false);
}
bool WaitActive(DriverProcess& game, const std::string& path, double seconds) {
    return game.Send({{"cmd", "wait"}, {"path", path}, {"active", true}, {"timeout", seconds}})["ok"] == true;
}
bool Tap(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "tap"}, {"path", path}}).value("took", false);
}
int StoredInt(DriverProcess& game, const std::string& key) {
    const json answer = game.Send({{"cmd", "store"}, {"key", key}});
    return answer.contains("value") && answer["value"].is_number() ? answer["value"].get<int>() : 0;
}
std::string StoredText(DriverProcess& game, const std::string& key) {
    const json answer = game.Send({{"cmd", "store"}, {"key", key}});
    return answer.contains("value") && answer["value"].is_string() ? answer["value"].get<std::string>() : "";
}
bool MenuReady(DriverProcess& game) {
    return game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 60) && game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20);
}

// The reward game with a few taps, then "no, thanks" to the video once it shows.
bool DeclineTheOffer(DriverProcess& game) {
    const std::string complete = kScreen + "/LevelComplete";
    for (int i = 0; i < 400 && !Active(game, complete); ++i) {
        for (const char* reward : {"/NeedleGame/TapButton", "/RouletteGame/TapButton"})
            if (Active(game, kScreen + reward)) Tap(game, kScreen + reward);
        game.Send({{"cmd", "step"}, {"frames", 10}});
    }
    for (int i = 0; i < 300; ++i) {
        game.Send({{"cmd", "step"}, {"frames", 6}});
        for (const char* button : {"/ButtonNext", "/ButtonNoThanks"})
            if (Active(game, complete + button) && Tap(game, complete + button)) return true;
    }
    return false;
}

// The gift window: Continue while it fills; a full bar is claimed with the video (the stand-in
// pays), then Continue. Returns what the bar showed.
std::string PassTheGift(DriverProcess& game) {
    if (!WaitActive(game, kGift, 8)) return "no gift window";
    for (int i = 0; i < 100; ++i) {
        game.Send({{"cmd", "step"}, {"frames", 6}});
        if (Active(game, kGift + "/ButtonClaim")) {
            Tap(game, kGift + "/ButtonClaim");
            if (!WaitActive(game, kGift + "/Body/Collected", 15)) return "claimed but not collected";
        }
        if (Active(game, kGift + "/ButtonContinue")) {
            const json shown = game.Send({{"cmd", "object"}, {"path", kGift + "/Body/Progress/Value"}});
            const std::string text = Active(game, kGift + "/Body/Collected") ? "collected" : shown.value("text", "");
            Tap(game, kGift + "/ButtonContinue");
            return text;
        }
    }
    return "no gift button";
}

TEST(ProgressionWindows, LevelsOneToSixThroughEveryWindowThatAppears) {
    DriverProcess game(MakeTempDir(), {"--remote-config", "on", "--seed", "5"});
    // What the gift bar shows after each won level, and the collection's boxes once back in the menu.
    const std::string giftShown[] = {"", "20%", "40%", "60%", "80%", "collected", "20%"};
    int coins = 0, races = 0, boxesOpened = 0;
    while (game.Get("GlobalVariables", "levelOfGame").get<int>() <= 6 && races < 10) {
        ASSERT_TRUE(MenuReady(game)) << game.StderrText();
        const int level = game.Get("GlobalVariables", "levelOfGame").get<int>();
        ++races;
        ASSERT_TRUE(DriveFollowingHints(game, level, 90).ended) << "level " << level << " never ended";
        const bool won = game.Get("GameController", "victory") == true;
        if (!won) {
            ASSERT_TRUE(WaitActive(game, kScreen + "/LevelFailed/ButtonRetry", 10));
            Tap(game, kScreen + "/LevelFailed/ButtonRetry");
            continue;
        }
        ASSERT_TRUE(DeclineTheOffer(game)) << "level " << level;
        const int boxPrize = Active(game, kScreen + "/LevelComplete/Card/BoxPrize") ? 1 : 0;
        EXPECT_EQ(PassTheGift(game), giftShown[level]) << "level " << level;
        ASSERT_TRUE(MenuReady(game)) << "level " << level;
        EXPECT_EQ(game.Get("GlobalVariables", "levelOfGame").get<int>(), level + 1);
        // Coins never fall while nothing is bought (a roulette box pays no coins).
        const int now = game.Get("GlobalVariables", "softCurrency1").get<int>();
        EXPECT_GE(now, coins) << "level " << level;
        coins = now;
        EXPECT_EQ(StoredInt(game, "LevelOfGame"), level + 1);

        // The collection first shows on the way to level 4, with three boxes; the player opens them
        // all and closes the window.
        if (level + 1 == 4) {
            ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/CollectionWindow", "CanvasGroup", "alpha", 1, 5));
            EXPECT_EQ(StoredInt(game, "CollectionBoxesCount"), 3 + boxPrize);
            EXPECT_TRUE(Active(game, "MenuCanvas/SafeArea/MainMenu/CollectionBadge"));
            while (Active(game, kCollection + "/OpenBox")) {
                ASSERT_TRUE(Tap(game, kCollection + "/OpenBox"));
                // The opening (3 s) and the bar's half-second wait and one-second fill.
                game.Send({{"cmd", "step"}, {"seconds", 4.8}});
                ++boxesOpened;
            }
            EXPECT_TRUE(Active(game, kCollection + "/OpenBoxForVideo")) << "the one video box";
            EXPECT_FALSE(Active(game, "MenuCanvas/SafeArea/MainMenu/CollectionBadge"));
            EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", kCollection + "/Progress/Value"}}).value("text", ""),
                      std::to_string(static_cast<int>(3.8462f * boxesOpened)) + "%");
            ASSERT_TRUE(Tap(game, kCollection + "/Close"));
            ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/CollectionWindow", "CanvasGroup", "alpha", 0, 5));
        }
        EXPECT_EQ(StoredInt(game, "CollectionCurrentPart"), boxesOpened) << "level " << level;
        EXPECT_EQ(StoredInt(game, "FirstShowCollection"), level + 1 >= 4 ? 1 : 0);
        // Gift 0, premium body 1, is the player's from the fifth won level on, and on the car.
        const bool giftOwned = level >= 5;
        EXPECT_EQ(StoredText(game, "Category0.G1").rfind(giftOwned ? "0:1" : "0:0", 0), 0u)
            << "level " << level << ": " << StoredText(game, "Category0.G1");
        EXPECT_EQ(StoredText(game, "GameGIFTStatus"), giftOwned ? "1:0:0:0:0:0:0:0:0:0" : "0:0:0:0:0:0:0:0:0:0");
        if (giftOwned) {
            EXPECT_EQ(game.Get("GlobalVariables", "currentSkinGroupCar"), 1);
            EXPECT_EQ(game.Get("GlobalVariables", "currentSkinCar"), 1);
        }
    }
    EXPECT_GT(game.Get("GlobalVariables", "levelOfGame").get<int>(), 6) << "level 6 not passed in " << races << " races";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
