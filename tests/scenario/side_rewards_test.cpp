// The offline reward and the car event through the real game: their menu buttons open their windows
// and the close buttons close them; a day passing on the game's clock opens a free card; the
// roadside rescue stands on its levels.
#include <gtest/gtest.h>

#include <string>

#include "driver_process.h"
#include "hint_driver.h"

using nlohmann::json;

namespace {

constexpr const char* kOfflineWindow = "MenuCanvas/SafeArea/MainMenu/OfflineRewardWindow";
constexpr const char* kHongqiWindow = "MenuCanvas/SafeArea/MainMenu/HongqiWindow";
constexpr const char* kButtons = "MenuCanvas/SafeArea/MainMenu/Buttons";

json Ok(DriverProcess& game, const json& command) {
    json answer = game.Send(command);
    EXPECT_TRUE(answer["ok"]) << command.dump() << " -> " << answer.dump();
    return answer;
}

double Alpha(DriverProcess& game, const std::string& window) {
    json a = game.Send({{"cmd", "get"}, {"path", window}, {"component", "CanvasGroup"}, {"field", "alpha"}});
    return a["ok"] ? a["value"].get<double>() : -1;
}

bool WaitAlpha(DriverProcess& game, const std::string& window, double alpha) {
    return game.WaitFor(window, "CanvasGroup", "alpha", alpha, 5);
}

// Shown to the end of its animation, when it takes touches.
bool WaitOpen(DriverProcess& game, const std::string& window) {
    return WaitAlpha(game, window, 1) && game.WaitFor(window, "CanvasGroup", "interactable", true, 2);
}

// The main scene has loaded (after the preload scene's wait for the remote configuration) and the
// menu has faded in.
void Settle(DriverProcess& game) {
    EXPECT_TRUE(game.WaitFor("MenuCanvas/SafeArea/MainMenu", "CanvasGroup", "alpha", 1, 15));
    Ok(game, {{"cmd", "step"}, {"seconds", 0.5}});
}

// A first launch that leaves the store at level `level` with the offline reward revealed.
void Prepare(const std::string& dir, int level) {
    DriverProcess game(dir);
    Ok(game, {{"cmd", "store_set"}, {"key", "FirstShowBonus"}, {"int", 1}});
    Ok(game, {{"cmd", "store_set"}, {"key", "FirstGame"}, {"int", 1}});
    Ok(game, {{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", level}});
    Ok(game, {{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

TEST(SideRewards, MenuButtonsOpenTheOfflineRewardAndCarEventWindowsAndCloseButtonsCloseThem) {
    const std::string dir = MakeTempDir();
    Prepare(dir, 3);
    DriverProcess game(dir);
    Settle(game);
    struct Row {
        const char* button;
        const char* window;
    } rows[] = {{"Bonus", kOfflineWindow}, {"Offer", kHongqiWindow}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        EXPECT_EQ(Alpha(game, r.window), 0);
        json tap = Ok(game, {{"cmd", "tap"}, {"path", std::string(kButtons) + "/" + r.button}});
        EXPECT_EQ(tap["took"], true) << tap.dump();
        EXPECT_TRUE(WaitOpen(game, r.window));
        tap = Ok(game, {{"cmd", "tap"}, {"path", std::string(r.window) + "/Panel/Close"}});
        EXPECT_EQ(tap["target"], std::string(r.window) + "/Panel/Close") << tap.dump();
        EXPECT_TRUE(WaitAlpha(game, r.window, 0));
        Ok(game, {{"cmd", "step"}, {"seconds", 1.5}});  // the queue's pause after a window
    }
    // The car event at level 3: 2 of 30 levels, the car still locked.
    json percent = Ok(game, {{"cmd", "object"}, {"path", std::string(kHongqiWindow) + "/Panel/Bar/Value"}});
    EXPECT_EQ(percent["text"], "6%") << percent.dump();
    json locked = Ok(game, {{"cmd", "object"}, {"path", std::string(kHongqiWindow) + "/Panel/GetCar"}});
    EXPECT_EQ(locked["active"], false) << locked.dump();
    json log = Ok(game, {{"cmd", "log"}});
    for (const json& line : log["lines"]) EXPECT_NE(line["level"], "error") << line.dump();
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// The car event's car, taken at level 31, is the garage's own: its Prize Room body and wheels show
// unlocked in the garage window, the menu car wears them, and so does the next launch.
TEST(SideRewards, TheEventCarIsGrantedThroughTheGarage) {
    const std::string dir = MakeTempDir();
    Prepare(dir, 31);
    const std::string strips = "MenuCanvas/SafeArea/GarageWindow/Panel/View/Strips";
    const std::string body = strips + "/Category0/Group2/Product3", wheels = strips + "/Category2/Group2/Product1";
    {
        DriverProcess game(dir);
        Settle(game);
        EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", body + "/Opened"}})["activeSelf"], false);
        const std::string menuBody = game.Get("PlayerSkin", "currentBody").get<std::string>();
        Ok(game, {{"cmd", "tap"}, {"path", std::string(kButtons) + "/Offer"}});
        ASSERT_TRUE(WaitOpen(game, kHongqiWindow));
        json tap = Ok(game, {{"cmd", "tap"}, {"path", std::string(kHongqiWindow) + "/Panel/GetCar"}});
        ASSERT_EQ(tap["target"], std::string(kHongqiWindow) + "/Panel/GetCar") << tap.dump();
        EXPECT_TRUE(WaitAlpha(game, kHongqiWindow, 0));
        for (const std::string& product : {body, wheels}) {
            EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", product + "/Opened"}})["activeSelf"], true) << product;
            EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", product + "/Closed"}})["activeSelf"], false) << product;
        }
        for (const char* field : {"currentSelectedGroupID", "currentSelectedProductID"}) {
            json selected = Ok(game, {{"cmd", "get"}, {"path", strips + "/Category0"}, {"component", "GroupsCategory"},
                                      {"field", field}});
            EXPECT_EQ(selected["value"], std::string(field) == "currentSelectedGroupID" ? 2 : 3) << field;
        }
        EXPECT_NE(game.Get("PlayerSkin", "currentBody").get<std::string>(), menuBody) << "the menu car kept its body";
        EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", std::string(kButtons) + "/Offer"}})["active"], false);
        json log = Ok(game, {{"cmd", "log"}});
        for (const json& line : log["lines"]) EXPECT_NE(line["level"], "error") << line.dump();
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    DriverProcess game(dir);
    Settle(game);
    EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", body + "/Opened"}})["activeSelf"], true);
    EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", wheels + "/Opened"}})["activeSelf"], true);
    EXPECT_EQ(game.Get("GlobalVariables", "currentSkinCar"), 3);
    EXPECT_EQ(game.Get("GlobalVariables", "currentSkinGroupWheels"), 2);
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// A day passes on the driver's clock while the game runs: the next save charges it, the window
// opens by itself on its free face and the free card pays the first prize.
TEST(SideRewards, ADayOnTheDriversClockOpensAFreeCard) {
    const std::string dir = MakeTempDir();
    Prepare(dir, 6);
    DriverProcess game(dir);
    Settle(game);
    json left = Ok(game, {{"cmd", "get"}, {"component", "OfflineRewardSystem"}, {"field", "countdownTime"}});
    EXPECT_GT(left["value"].get<double>(), 1100);
    EXPECT_EQ(Alpha(game, kOfflineWindow), 0);

    json clock = Ok(game, {{"cmd", "clock"}, {"advance", 86400}});
    EXPECT_EQ(clock["offset"], 86400);
    EXPECT_TRUE(game.WaitFor("", "OfflineRewardSystem", "countdownTime", 0, 20));
    EXPECT_TRUE(WaitOpen(game, kOfflineWindow));
    EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", std::string(kOfflineWindow) + "/Panel/GetBonus/Free"}})["active"], true);
    EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", std::string(kOfflineWindow) + "/Panel/GetBonus/Video"}})["active"], false);

    json tap = Ok(game, {{"cmd", "tap"}, {"path", std::string(kOfflineWindow) + "/Panel/GetBonus"}});
    EXPECT_EQ(tap["took"], true) << tap.dump();
    EXPECT_TRUE(game.WaitFor("", "GlobalVariables", "softCurrency1", 225, 10)) << game.Get("GlobalVariables", "softCurrency1");
    EXPECT_EQ(Ok(game, {{"cmd", "store"}, {"key", "StepOfflineReward"}})["value"], 1);
    json events = Ok(game, {{"cmd", "events"}, {"sink", "design"}});
    bool opened = false;
    for (const json& e : events["events"]) opened = opened || e["id"] == "AddFeatures:Daily:Open:Index-1-Step-0";
    EXPECT_TRUE(opened) << events.dump();
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// The fourth card of the first stage is Prize Room wheels 0: the free card puts them in the garage,
// unlocked and worn.
TEST(SideRewards, AnItemCardIsGrantedThroughTheGarage) {
    const std::string dir = MakeTempDir();
    Prepare(dir, 6);
    {
        DriverProcess game(dir);
        Settle(game);  // the offline reward has started and stamped the clock
        Ok(game, {{"cmd", "store_set"}, {"key", "StepOfflineReward"}, {"int", 3}});
        Ok(game, {{"cmd", "store_set"}, {"key", "BonusSecretAccess"}, {"string", "1:1:1:0:0:0:0:0:0"}});
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    const std::string wheels = "MenuCanvas/SafeArea/GarageWindow/Panel/View/Strips/Category2/Group2/Product0";
    DriverProcess game(dir, {"--clock", "86400"});
    EXPECT_TRUE(WaitOpen(game, kOfflineWindow));
    EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", wheels + "/Opened"}})["activeSelf"], false);
    json tap = Ok(game, {{"cmd", "tap"}, {"path", std::string(kOfflineWindow) + "/Panel/GetBonus"}});
    EXPECT_EQ(tap["took"], true) << tap.dump();
    EXPECT_TRUE(game.WaitFor("", "GlobalVariables", "currentSkinGroupWheels", 2, 10));
    EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", wheels + "/Opened"}})["activeSelf"], true);
    EXPECT_EQ(Ok(game, {{"cmd", "store"}, {"key", "StepOfflineReward"}})["value"], 4);
    EXPECT_EQ(game.Get("GlobalVariables", "softCurrency1"), 0);
    json log = Ok(game, {{"cmd", "log"}});
    for (const json& line : log["lines"]) EXPECT_NE(line["level"], "error") << line.dump();
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// The time the game was closed, charged at the next start: --clock runs the game a day ahead.
TEST(SideRewards, ADayAwayOpensTheFreeCardAtTheNextStart) {
    const std::string dir = MakeTempDir();
    Prepare(dir, 6);
    {
        DriverProcess game(dir, {"--clock", "-86400"});
        Settle(game);
        EXPECT_EQ(Alpha(game, kOfflineWindow), 0);
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    DriverProcess game(dir);
    EXPECT_TRUE(WaitAlpha(game, kOfflineWindow, 1));
    EXPECT_EQ(game.Get("OfflineRewardSystem", "countdownTime"), 0);
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// Level 3 has a broken-down car by the track: once the player has driven up to it, its help bubble
// stands over it on screen with the watch-a-video button (a video is loaded); the video rescues the
// driver, repairs the car and pays 500 coins during the race.
TEST(SideRewards, TheRoadsideRescueShowsOverItsCarAndPaysInTheRace) {
    const std::string dir = MakeTempDir();
    Prepare(dir, 3);
    DriverProcess game(dir);
    Settle(game);
    EXPECT_EQ(game.Get("SaveCowGirl", "init"), true);
    const std::string help = "RaceHud/Rescue/Help";
    bool seen = false, tapped = false;
    int coinsAtTap = 0;
    float tappedAt = 0, paidAfter = -1;
    HintDrive drive = DriveFollowingHints(game, 3, 90, [&](float t) {
        if (!tapped) {
            json button = game.Send({{"cmd", "object"}, {"path", help + "/Button"}});
            const json& r = button["rect"];
            const bool onScreen = button["active"] == true && r.is_array() && r[0].get<double>() >= 0 &&
                                  r[0].get<double>() + r[2].get<double>() <= 540 && r[1].get<double>() >= 0 &&
                                  r[1].get<double>() + r[3].get<double>() <= 1170;
            if (!onScreen || button["interactable"] != true) return;
            seen = true;
            coinsAtTap = game.Get("GlobalVariables", "softCurrency1").get<int>();
            // The player lifts the throttle finger to press the bubble, then drives on.
            game.Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", 270}, {"y", 800}});
            game.Send({{"cmd", "step"}, {"frames", 2}});
            json tap = game.Send({{"cmd", "tap"}, {"path", help + "/Button"}});
            tapped = tap["target"] == help + "/Button";
            tappedAt = t;
            game.Send({{"cmd", "step"}, {"frames", 2}});
            game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", 270}, {"y", 800}});
        } else if (paidAfter < 0 && game.Get("GlobalVariables", "softCurrency1").get<int>() == coinsAtTap + 500) {
            paidAfter = t - tappedAt;
        }
    });
    EXPECT_TRUE(drive.stepsOk);
    if (tapped && paidAfter < 0) {  // the race ended first: the rescue's sequence runs on over the finish
        game.Send({{"cmd", "step"}, {"seconds", 6}});
        if (game.Get("GlobalVariables", "softCurrency1").get<int>() == coinsAtTap + 500) paidAfter = drive.seconds - tappedAt;
    }
    EXPECT_TRUE(seen) << "the help bubble never stood on screen with its button";
    EXPECT_TRUE(tapped);
    EXPECT_GE(paidAfter, 0) << "the rescue's 500 coins were not paid in the race";
    EXPECT_EQ(Ok(game, {{"cmd", "store"}, {"key", "CoinGirlLevel"}})["value"], 1);
    EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", "RescueCar/Complete"}})["active"], true);
    EXPECT_EQ(Ok(game, {{"cmd", "object"}, {"path", "RescueCar/Breaking"}})["active"], false);
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
