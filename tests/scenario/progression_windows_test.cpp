// Levels 1 to 12 in one launch, through every window a player meets: the test drive offered at an
// even level's start (declined), the reward game, the level-5 opponent's car (declined), the
// level-complete window (declined), the gift window (continued with Enter while it fills, claimed for
// a video when full), the bonus-level offer a roulette's bonus prize brings (closed with Escape), and the
// windows that open by themselves over the menu: the collection when it first shows (its boxes
// opened, then closed with Escape) and the car event (closed with Escape). After each level: the
// coins, the stored progress of the gift and the collection, and the products owned.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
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
double Alpha(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "get"}, {"path", path}, {"component", "CanvasGroup"}, {"field", "alpha"}}).value("value", 0.0);
}
// A key pressed and let go, as a player on the keyboard does.
void PressKey(DriverProcess& game, const char* key) {
    game.Send({{"cmd", "key"}, {"phase", "down"}, {"key", key}});
    game.Send({{"cmd", "step"}, {"frames", 2}});
    game.Send({{"cmd", "key"}, {"phase", "up"}, {"key", key}});
    game.Send({{"cmd", "step"}, {"frames", 2}});
}
// Escape, as a player closes the window on top.
void PressEscape(DriverProcess& game) { PressKey(game, "escape"); }
// The windows over the menu that open by themselves, closed with Escape once shown; their names.
std::string CloseMenuWindows(DriverProcess& game) {
    std::string closed;
    for (const char* window : {"MenuCanvas/SafeArea/MainMenu/OfflineRewardWindow", "MenuCanvas/SafeArea/MainMenu/HongqiWindow"}) {
        game.Send({{"cmd", "step"}, {"seconds", 0.5}});
        if (Alpha(game, window) < 0.5) continue;
        game.WaitFor(window, "CanvasGroup", "alpha", 1, 3);
        PressEscape(game);
        if (game.WaitFor(window, "CanvasGroup", "alpha", 0, 5)) closed += std::string(window).substr(std::string(window).rfind('/') + 1) + " ";
        else closed += "(not closed) ";
    }
    return closed;
}

// The reward game with a few taps, then "no, thanks" to the video once it shows.
bool DeclineTheOffer(DriverProcess& game) {
    const std::string complete = kScreen + "/LevelComplete";
    for (int i = 0; i < 400 && !Active(game, complete); ++i) {
        for (const char* reward : {"/NeedleGame/TapButton", "/RouletteGame/TapButton"})
            if (Active(game, kScreen + reward)) Tap(game, kScreen + reward);
        game.Send({{"cmd", "step"}, {"frames", 10}});
        // A won level 5 offers the opponent's car before the level-complete window.
        DeclineOpponentCar(game);
    }
    for (int i = 0; i < 300; ++i) {
        game.Send({{"cmd", "step"}, {"frames", 6}});
        for (const char* button : {"/ButtonNext", "/ButtonNoThanks"})
            if (Active(game, complete + button) && Tap(game, complete + button)) return true;
        DeclineOpponentCar(game);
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
            // Continue answers Enter as it answers a tap.
            PressKey(game, "return");
            return Active(game, kGift + "/ButtonContinue") && game.Get("Gift", "init") == true ? "not left" : text;
        }
    }
    return "no gift button";
}

TEST(ProgressionWindows, LevelsOneToTwelveThroughEveryWindowThatAppears) {
    DriverProcess game(MakeTempDir(), {"--remote-config", "on", "--seed", "5"});
    const std::string kFinal = "MenuCanvas/SafeArea/FinalMenu";
    // What the gift bar shows after each won level: five wins fill a gift, claimed with the video.
    const std::string giftShown[] = {"",    "20%", "40%", "60%", "80%", "collected", "20%",
                                     "40%", "60%", "80%", "collected", "20%", "40%"};
    int coins = 0, races = 0, boxesOpened = 0, boxes = 0, bonusOffers = 0;
    std::string menuWindows;
    std::map<int, int> restarts;
    while (game.Get("GlobalVariables", "levelOfGame").get<int>() <= 12 && races < 20) {
        ASSERT_TRUE(MenuReady(game)) << game.StderrText();
        menuWindows += CloseMenuWindows(game);
        const int level = game.Get("GlobalVariables", "levelOfGame").get<int>();
        ++races;
        if (!DriveFollowingHints(game, level, 90).ended) {
            // A car that stalls (the long premium sedan can nose into level 11's deep water and stop
            // there) is what the race screen's restart button is for: the player takes it, once a level.
            std::printf("level %d: stalled at x %.1f with body %d:%d, restarted\n", level,
                        game.Get("PlayerController", "positionX").get<float>(),
                        game.Get("GlobalVariables", "currentSkinGroupCar").get<int>(),
                        game.Get("GlobalVariables", "currentSkinCar").get<int>());
            ASSERT_EQ(++restarts[level], 1) << "level " << level << " stalled twice";
            ASSERT_TRUE(Tap(game, "RaceHud/RestartButton")) << "level " << level;
            continue;
        }
        const bool won = game.Get("GameController", "victory") == true;
        if (!won) {
            for (int i = 0; i < 20 && !Active(game, kScreen + "/LevelFailed/ButtonRetry"); ++i) {
                game.Send({{"cmd", "step"}, {"seconds", 0.5}});
                DeclineOpponentCar(game);
            }
            ASSERT_TRUE(WaitActive(game, kScreen + "/LevelFailed/ButtonRetry", 10)) << "level " << level;
            Tap(game, kScreen + "/LevelFailed/ButtonRetry");
            continue;
        }
        ASSERT_TRUE(DeclineTheOffer(game)) << "level " << level;
        const bool boxPrize = Active(game, kScreen + "/LevelComplete/Card/BoxPrize");
        const bool bonusPrize = game.Get("FinishUI", "setBonusLevel") == true;
        boxes += boxPrize ? 1 : 0;
        EXPECT_EQ(PassTheGift(game), giftShown[level]) << "level " << level;
        if (bonusPrize) {
            // The gift's Continue leads on to the bonus-level offer; its "no, thanks" shows after 3 s.
            ASSERT_TRUE(WaitActive(game, kFinal + "/LevelBonus/ButtonNoThanks", 12)) << "level " << level;
            game.Send({{"cmd", "step"}, {"frames", 6}});
            PressEscape(game);
            ++bonusOffers;
        }
        ASSERT_TRUE(MenuReady(game)) << "level " << level;
        EXPECT_EQ(game.Get("GlobalVariables", "levelOfGame").get<int>(), level + 1);
        // Coins never fall while nothing is bought (a roulette box pays no coins).
        const int now = game.Get("GlobalVariables", "softCurrency1").get<int>();
        EXPECT_GE(now, coins) << "level " << level;
        coins = now;
        EXPECT_EQ(StoredInt(game, "LevelOfGame"), level + 1);

        // The collection first shows on the way to level 4, with three boxes; the player opens them
        // all and closes the window with Escape.
        if (level + 1 == 4) {
            boxes += 3;
            ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/CollectionWindow", "CanvasGroup", "alpha", 1, 5));
            EXPECT_EQ(StoredInt(game, "CollectionBoxesCount"), boxes);
            EXPECT_TRUE(Active(game, "MenuCanvas/SafeArea/MainMenu/CollectionBadge"));
            while (Active(game, kCollection + "/OpenBox")) {
                ASSERT_TRUE(Tap(game, kCollection + "/OpenBox"));
                // The opening (3 s) and the bar's half-second wait and one-second fill.
                game.Send({{"cmd", "step"}, {"seconds", 4.8}});
                ++boxesOpened;
                --boxes;
            }
            EXPECT_TRUE(Active(game, kCollection + "/OpenBoxForVideo")) << "the one video box";
            EXPECT_FALSE(Active(game, "MenuCanvas/SafeArea/MainMenu/CollectionBadge"));
            EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", kCollection + "/Progress/Value"}}).value("text", ""),
                      std::to_string(static_cast<int>(3.8462f * boxesOpened)) + "%");
            PressEscape(game);
            ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/CollectionWindow", "CanvasGroup", "alpha", 0, 5))
                << "Escape did not close the collection";
        }
        ASSERT_TRUE(CloseCollectionWindow(game)) << "level " << level;
        EXPECT_EQ(StoredInt(game, "CollectionBoxesCount"), boxes) << "level " << level;
        EXPECT_EQ(StoredInt(game, "CollectionCurrentPart"), boxesOpened) << "level " << level;
        EXPECT_EQ(StoredInt(game, "FirstShowCollection"), level + 1 >= 4 ? 1 : 0);
        // Gift 0 (premium body 1) is the player's from the fifth won level on, gift 1 (premium wheels
        // 1) from the tenth, each equipped at once.
        const bool body = level >= 5, wheels = level >= 10;
        EXPECT_EQ(StoredText(game, "Category0.G1").rfind(body ? "0:1" : "0:0", 0), 0u)
            << "level " << level << ": " << StoredText(game, "Category0.G1");
        EXPECT_EQ(StoredText(game, "Category2.G1").rfind(wheels ? "0:1" : "0:0", 0), 0u)
            << "level " << level << ": " << StoredText(game, "Category2.G1");
        EXPECT_EQ(StoredText(game, "GameGIFTStatus"), wheels ? "1:1:0:0:0:0:0:0:0:0"
                                                      : body ? "1:0:0:0:0:0:0:0:0:0"
                                                             : "0:0:0:0:0:0:0:0:0:0");
        EXPECT_EQ(StoredInt(game, "GameGIFT"), body ? 1 + (wheels ? 1 : 0) : 0) << "level " << level;
        EXPECT_EQ(StoredInt(game, "GameGIFTProgress"), 20 * (level % 5)) << "level " << level;
        if (body) {
            EXPECT_EQ(game.Get("GlobalVariables", "currentSkinGroupCar"), 1);
            EXPECT_EQ(game.Get("GlobalVariables", "currentSkinCar"), 1);
        }
        if (wheels) {
            EXPECT_EQ(game.Get("GlobalVariables", "currentSkinGroupWheels"), 1);
            EXPECT_EQ(game.Get("GlobalVariables", "currentSkinWheels"), 1);
        }
        // The opponent's car (premium body 4 of group 2) was declined: not the player's.
        EXPECT_EQ(StoredInt(game, "TestDrive"), 0) << "level " << level;
        EXPECT_EQ(StoredInt(game, "TestDriveStartLevel"), 0) << "level " << level << ": a declined test drive lends nothing";
    }
    EXPECT_GT(game.Get("GlobalVariables", "levelOfGame").get<int>(), 12) << "level 12 not passed in " << races << " races";
    EXPECT_NE(menuWindows.find("HongqiWindow"), std::string::npos) << "the car event never showed: " << menuWindows;
    EXPECT_EQ(menuWindows.find("not closed"), std::string::npos) << menuWindows;
    std::printf("races %d, bonus offers %d, boxes won %d, windows over the menu: %s\n", races, bonusOffers, boxes, menuWindows.c_str());
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
