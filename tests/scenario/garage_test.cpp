// The garage through the real game: a player with coins opens it from the main menu's button,
// buys a random body, equips it, sees it on the menu car and races with it; a player without
// enough coins gets nothing; a kill at any moment after a purchase leaves the coins and the
// product together; an engine upgraded to the top reaches the car.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hint_driver.h"

using nlohmann::json;

namespace {

const std::string kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const std::string kGarage = "MenuCanvas/SafeArea/GarageWindow";
const std::string kView = kGarage + "/Panel/View";
const std::string kBodies = kView + "/Strips/Category0";
const std::string kBuyBody = kView + "/Conditions/Category0/Group0/Buy";

bool MenuReady(DriverProcess& game) {
    return game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 60) && game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20);
}

bool Tap(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "tap"}, {"path", path}}).value("took", false);
}

json Store(DriverProcess& game, const std::string& key) { return game.Send({{"cmd", "store"}, {"key", key}})["value"]; }

void Step(DriverProcess& game, double seconds) { game.Send({{"cmd", "step"}, {"seconds", seconds}}); }

// A store from a player past the first level with `coins`: the game is started once to write its
// first-launch keys, then given the coins and the garage button.
std::string PlayerWithCoins(int coins) {
    const std::string dir = MakeTempDir();
    DriverProcess first(dir);
    EXPECT_TRUE(MenuReady(first));
    first.Send({{"cmd", "store_set"}, {"key", "SoftCurrency1"}, {"int", coins}});
    first.Send({{"cmd", "store_set"}, {"key", "FirstGame"}, {"int", 1}});
    first.Send({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(first.Finish(), 0);
    return dir;
}

// The basic bodies the store holds as received.
int ReceivedBasicBodies(DriverProcess& game) {
    const std::string text = Store(game, "Category0.G0").get<std::string>();
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) n += text[i] == '1' && (i == 0 || text[i - 1] == ':');
    return n;
}

// The basic body the store holds as received besides the first, or -1.
int BoughtBasicBody(DriverProcess& game) {
    const std::string text = Store(game, "Category0.G0").get<std::string>();
    for (int p = 1; p < 8; ++p)
        if (text.size() > static_cast<size_t>(2 * p) && text[2 * p] == '1') return p;
    return -1;
}

bool OpenGarage(DriverProcess& game) {
    const json tap = game.Send({{"cmd", "tap"}, {"path", kMainMenu + "/Buttons/Skins"}});
    EXPECT_TRUE(tap.value("took", false)) << tap.dump();
    return game.WaitFor(kGarage, "CanvasGroup", "interactable", true, 5);
}

std::string Product(int category, int group, int product) {
    return kView + "/Strips/Category" + std::to_string(category) + "/Group" + std::to_string(group) + "/Product" +
           std::to_string(product);
}

TEST(Garage, APlayerBuysARandomBodyEquipsItSeesItOnTheMenuCarAndRacesWithIt) {
    const std::string dir = PlayerWithCoins(1000);
    {
        DriverProcess game(dir);
        ASSERT_TRUE(MenuReady(game));
        const std::string firstBody = game.Get("PlayerSkin", "currentBody").get<std::string>();
        ASSERT_TRUE(OpenGarage(game));
        EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", kBuyBody + "/Price"}})["text"], "<sprite=0> 400");
        ASSERT_TRUE(Tap(game, kBuyBody));
        EXPECT_EQ(game.Get("GlobalVariables", "softCurrency1"), 600);
        // The highlight runs for three seconds with the interface locked, then the body is ours.
        Step(game, 3.5);
        const int bought = BoughtBasicBody(game);
        ASSERT_GT(bought, 0);
        EXPECT_EQ(Store(game, "SoftCurrency1"), 600);
        EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", kBuyBody + "/Price"}})["text"], "<sprite=0> 600");
        ASSERT_TRUE(Tap(game, Product(0, 0, bought) + "/Opened"));
        Step(game, 0.2);
        EXPECT_EQ(game.Get("GlobalVariables", "currentSkinCar"), bought);
        EXPECT_EQ(Store(game, "CurrentSkinCar"), bought);
        const std::string menuBody = game.Get("PlayerSkin", "currentBody").get<std::string>();
        EXPECT_NE(menuBody, firstBody);
        ASSERT_TRUE(Tap(game, kGarage + "/Panel/Close"));
        ASSERT_TRUE(game.WaitFor(kGarage, "CanvasGroup", "alpha", 0, 5));
        ASSERT_TRUE(MenuReady(game));

        const HintDrive race = DriveFollowingHints(game, 1, 90);
        EXPECT_TRUE(race.ended);
        EXPECT_EQ(game.Get("PlayerSkin", "currentBody").get<std::string>(), menuBody) << "the race swapped the body";
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    // The next launch puts the bought body on the car again.
    DriverProcess again(dir);
    ASSERT_TRUE(MenuReady(again));
    EXPECT_EQ(again.Get("GlobalVariables", "currentSkinCar"), BoughtBasicBody(again));
    EXPECT_EQ(again.Send({{"cmd", "get"}, {"path", kBodies}, {"component", "GroupsCategory"}, {"field", "currentSelectedProductID"}})["value"],
              BoughtBasicBody(again));
    EXPECT_EQ(again.Finish(), 0);
}

TEST(Garage, APlayerWithTooFewCoinsGetsNothingAndKeepsTheCoins) {
    DriverProcess game(PlayerWithCoins(399));
    ASSERT_TRUE(MenuReady(game));
    ASSERT_TRUE(OpenGarage(game));
    const json before = Store(game, "Category0.G0");
    ASSERT_TRUE(Tap(game, kBuyBody));
    Step(game, 3.5);
    EXPECT_EQ(game.Get("GlobalVariables", "softCurrency1"), 399);
    EXPECT_EQ(Store(game, "SoftCurrency1"), 399);
    EXPECT_EQ(Store(game, "Category0.G0"), before);
    EXPECT_EQ(ReceivedBasicBodies(game), 1);
    EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", kBuyBody + "/Price"}})["text"], "<sprite=0> 400");
    // The press answers with the haptic and the click, and writes no error.
    const json log = game.Send({{"cmd", "log"}});
    bool haptic = false;
    for (const json& line : log["lines"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
        haptic = haptic || line["text"].get<std::string>().rfind("Haptics:", 0) == 0;
    }
    EXPECT_TRUE(haptic);
    EXPECT_EQ(game.Finish(), 0);
}

// Killed 0, 1, 30 and 200 frames after the press: coins spent if and only if a body was received.
TEST(Garage, AKillAtAnyMomentAfterAPurchaseKeepsTheCoinsAndTheBodyTogether) {
    for (int frames : {0, 1, 30, 200}) {
        const std::string dir = PlayerWithCoins(1000);
        {
            DriverProcess game(dir);
            ASSERT_TRUE(MenuReady(game));
            ASSERT_TRUE(OpenGarage(game));
            ASSERT_TRUE(Tap(game, kBuyBody));
            if (frames > 0) game.Send({{"cmd", "step"}, {"frames", frames}});
            game.Kill();
        }
        DriverProcess after(dir);
        ASSERT_TRUE(MenuReady(after));
        const int coins = Store(after, "SoftCurrency1").get<int>();
        const int bodies = ReceivedBasicBodies(after);
        EXPECT_TRUE((coins == 1000 && bodies == 1) || (coins == 600 && bodies == 2))
            << "killed " << frames << " frames after the purchase: " << coins << " coins, " << bodies << " bodies";
        EXPECT_EQ(after.Get("GlobalVariables", "softCurrency1"), coins);
        EXPECT_EQ(after.Finish(), 0);
    }
}

}  // namespace

namespace {

TEST(Garage, TheDriversDragSwipesTheStripAndTheArrowsBringItBack) {
    DriverProcess game(PlayerWithCoins(0));
    ASSERT_TRUE(MenuReady(game));
    ASSERT_TRUE(OpenGarage(game));
    const json strip = game.Send({{"cmd", "object"}, {"path", kBodies + "/Group0/Product5"}});
    const float y = strip["rect"][1].get<float>() + 10;
    game.Send({{"cmd", "drag"}, {"from", {420, y}}, {"to", {60, y}}, {"seconds", 0.4}});
    Step(game, 0.6);
    auto groupOnScreen = [&] {
        return game.Send({{"cmd", "get"}, {"path", kBodies}, {"component", "GroupsCategory"}, {"field", "currentActiveGroupID"}})["value"];
    };
    EXPECT_EQ(groupOnScreen(), 1);
    EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", kView + "/GroupTitle"}})["text"], "Premium");
    EXPECT_EQ(game.Send({{"cmd", "call"}, {"path", kView + "/Dots"}, {"component", "GroupPoints"}, {"method", "ActivePoint"}})["result"], 1);
    EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", kView + "/Conditions/Category0/Group1/Buy/Price"}})["text"], "<sprite=0> 1500");
    // A slow drag of a few pixels springs back; the left arrow scrolls back to the basic group.
    game.Send({{"cmd", "drag"}, {"from", {300, y}}, {"to", {260, y}}, {"seconds", 0.6}});
    Step(game, 0.6);
    EXPECT_EQ(groupOnScreen(), 1);
    ASSERT_TRUE(Tap(game, kView + "/Left"));
    Step(game, 0.5);
    EXPECT_EQ(groupOnScreen(), 0);
    EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", kView + "/Left"}})["interactable"], false);
    // Escape closes the garage, as its close button does.
    game.Send({{"cmd", "key"}, {"key", "escape"}, {"phase", "down"}});
    game.Send({{"cmd", "step"}, {"frames", 1}});
    game.Send({{"cmd", "key"}, {"key", "escape"}, {"phase", "up"}});
    EXPECT_TRUE(game.WaitFor(kGarage, "CanvasGroup", "alpha", 0, 5));
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// In a window every product's picture is drawn once, as the garage is built, and the selected
// product's panel shows the same picture.
TEST(Garage, InAWindowEveryProductShowsItsRenderedPicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts Xvfb)";
    DriverProcess game(PlayerWithCoins(0), {}, /*headless=*/false);
    ASSERT_TRUE(MenuReady(game));
    ASSERT_TRUE(OpenGarage(game));
    const int counts[3][3] = {{8, 8, 8}, {3, 3, 2}, {3, 2, 2}};
    for (int c = 0; c < 3; ++c) {
        for (int g = 0; g < 3; ++g)
            for (int p = 0; p < counts[c][g]; ++p) {
                const json picture = game.Send({{"cmd", "object"}, {"path", Product(c, g, p) + "/Opened/Picture"}});
                EXPECT_EQ(picture.value("picture", json()), json({256, 176})) << Product(c, g, p);
            }
        const std::string panel = kView + "/Strips/Category" + std::to_string(c) + "/Info/Picture";
        EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", panel}}).value("picture", json()), json({256, 176})) << panel;
    }
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

struct LevelOneRun {
    float raceSeconds = 0;     // start to the finish line
    float launchDistance = 0;  // metres the boost carries the car past the line
    float launchTopSpeed = 0;  // the fastest the car goes after the line, in metres a second
    int reward = 0;            // where the reward game stopped: the level's coins before the car bonus
};

// Level 1 at full throttle with the starting engine at `engineLevel`.
LevelOneRun DriveLevelOne(int engineLevel) {
    const std::string dir = PlayerWithCoins(0);
    {
        DriverProcess seed(dir);
        EXPECT_TRUE(MenuReady(seed));
        seed.Send({{"cmd", "store_set"}, {"key", "EngineBasicUpgrade"},
                   {"string", std::to_string(engineLevel) + ":0:0:0:0:0:0:0:0:0"}});
        seed.Send({{"cmd", "step"}, {"frames", 1}});
        EXPECT_EQ(seed.Finish(), 0);
    }
    DriverProcess game(dir, {"--seed", "3"});
    LevelOneRun run;
    EXPECT_TRUE(MenuReady(game));
    const HintDrive drive = DriveFollowingHints(game, 1, 90);
    EXPECT_TRUE(drive.ended);
    run.raceSeconds = drive.seconds;
    const float atLine = game.Get("PlayerController", "positionX").get<float>();
    float farthest = atLine, previous = atLine;
    for (int i = 0; i < 120; ++i) {
        for (const char* reward : {"/NeedleGame/TapButton", "/RouletteGame/TapButton"}) {
            const std::string path = "MenuCanvas/SafeArea/FinalMenu/FinishUI" + std::string(reward);
            if (game.Send({{"cmd", "object"}, {"path", path}}).value("active", false)) Tap(game, path);
        }
        Step(game, 0.1);
        const float x = game.Get("PlayerController", "positionX").get<float>();
        run.launchTopSpeed = std::max(run.launchTopSpeed, (x - previous) / 0.1f);
        previous = x;
        farthest = std::max(farthest, x);
        const int coins = game.Get("FinishUI", "coinReward").get<int>();
        if (coins > 0 && run.reward == 0) run.reward = coins;
    }
    run.launchDistance = farthest - atLine;
    EXPECT_EQ(game.Finish(), 0);
    return run;
}

// The engine's level is read by the car at the finish: the launch after the line carries it
// farther. The race to the line itself is the same.
TEST(Garage, AFullyUpgradedEngineLaunchesTheCarFartherAtTheFinish) {
    const LevelOneRun fresh = DriveLevelOne(0);
    const LevelOneRun top = DriveLevelOne(9);
    std::printf("level 1: race %.1f s / %.1f s, launch %.1f m / %.1f m, top speed after the line %.1f / %.1f m/s, "
                "reward %d / %d (engine level 0 / 9)\n",
                fresh.raceSeconds, top.raceSeconds, fresh.launchDistance, top.launchDistance, fresh.launchTopSpeed,
                top.launchTopSpeed, fresh.reward, top.reward);
    // The same stop of the reward game, so only the engine differs.
    EXPECT_GT(fresh.reward, 0);
    EXPECT_EQ(top.reward, fresh.reward);
    EXPECT_NEAR(top.raceSeconds, fresh.raceSeconds, 0.5f);
    // Clearly farther and faster: a quarter and more, not a rounding of the physics.
    EXPECT_GT(top.launchDistance, fresh.launchDistance * 1.25f);
    EXPECT_GT(top.launchTopSpeed, fresh.launchTopSpeed * 1.1f);
}

}  // namespace
