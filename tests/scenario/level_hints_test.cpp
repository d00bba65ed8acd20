// Every level of the list driven through the real game as a player who follows the throttle
// hints: full throttle where no hint shows, the middle-to-upper part of the hinted band where one
// does, and on opponent levels easing off while the engine gauge is near the top (there up to three
// goes, as against a real opponent a careful player may lose one). The level is chosen through the stored level number before launch, as a returning player
// would find it; the finger comes down once the race has started.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hint_driver.h"
#include "zone_watch.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

// A level of the list, or of the alternative list (the same tracks in the next biome over).
struct LevelCase {
    int level;
    bool alternative;
};

class LevelHints : public ::testing::TestWithParam<LevelCase> {};

// What one race came to.
struct Outcome {
    bool ended = false;
    bool won = false;
    float seconds = 0;
    float x = 0;
    std::vector<ZoneCrossing> zones;
};

// One launch on the stored level, driven to its result; failures of the game itself fail the test.
void Race(const std::string& dir, const LevelCase& c, const char* seed, const std::string& scene, Outcome& out) {
    DriverProcess game(dir, {"--remote-config", "on", "--seed", seed});
    ASSERT_TRUE(game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30)) << "no main menu";
    ASSERT_TRUE(game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20)) << "the level never finished loading";
    if (c.alternative) {
        // The remote tuning's light-level group "A" plays the alternative list from the next load on.
        ASSERT_TRUE(game.Send({{"cmd", "set"}, {"component", "ABTesting"}, {"field", "lightLevel"}, {"value", "A"}})["ok"]);
        ASSERT_TRUE(game.Send({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}})["ok"]);
        ASSERT_TRUE(game.WaitFor("", "ScenesLoader", "currentSceneName", scene, 30));
        ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 30}})["ok"]);
        ASSERT_TRUE(game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20));
        ASSERT_TRUE(game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30));
    }
    ASSERT_EQ(game.Get("ScenesLoader", "currentSceneName"), scene);

    ZoneWatch watch(game);
    const HintDrive drive = DriveFollowingHints(game, c.level, 120, [&](float seconds) { watch.Sample(seconds); });
    out.zones = watch.Crossings();
    ASSERT_TRUE(drive.stepsOk);
    out.ended = drive.ended;
    out.seconds = drive.seconds;
    out.x = game.Get("PlayerController", "positionX").get<float>();
    out.won = game.Get("GameController", "victory") == true;
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// Each zone the car crossed did what its kind is for: a swamp or lava slows the car (and lava
// burns the tyres), a roll zone rolls it by tens of degrees and lets it settle, a deep hill lowers
// the car's depth window (with water, far below the ground where the car would count as fallen),
// and a mud pit holds the car back while a tyre on its floor sets the floor moving (on opponent
// levels both cars write the floor's flag each step, so the last writer may hide the player's).
void ExpectEveryZoneWorked(const std::string& scene, bool opponent, const Outcome& out) {
    // m/s: below kCrawl a swamp's entry speed says little; such a car must leave below kCrawlExit.
    constexpr float kCrawl = 6, kCrawlExit = 7.5f;
    for (const ZoneCrossing& z : out.zones) {
        const std::string where = scene + " " + z.kind + " " + z.path;
        std::printf("%s: x %.0f..%.0f, entry %.1f m/s, exit %.1f m/s, slowest %.1f m/s, lowest y %.2f, roll %.0f deg (%.0f after 6 s)\n",
                    where.c_str(), z.from, z.to, z.entrySpeed, z.exitSpeed, z.minSpeed, z.lowestY, z.maxRoll, z.rollAfter);
        if (!out.won) continue;
        EXPECT_TRUE(z.reached && z.left) << where << ": the winning car never crossed it";
        if (z.kind == "swamp" || z.kind == "lava") {
            EXPECT_TRUE(z.flagged) << where << ": the car never knew it was in the swamp";
            // The short swamps of opponent levels let a car out at some 80 % of its entry speed. A car
            // that crawls in (after the start or the ice) gains speed in any zone at full throttle: the
            // swamp must hold it to a crawl instead, and a car that leaves at a crawl was held whatever
            // its entry speed (LevelB_22: in at 6.4 m/s, down to 5.3, out at 6.3).
            if (z.entrySpeed >= kCrawl && z.exitSpeed >= kCrawlExit)
                EXPECT_LT(z.exitSpeed, 0.9f * z.entrySpeed) << where << ": entered at " << z.entrySpeed << " m/s, left at " << z.exitSpeed;
            else
                EXPECT_LT(z.exitSpeed, kCrawlExit) << where << ": crawled in at " << z.entrySpeed << " m/s, left at " << z.exitSpeed;
        }
        if (z.kind == "lava") {
            EXPECT_TRUE(z.wheelsBurn) << where << ": the tyres did not burn";
        }
        if (z.kind == "roll") {
            EXPECT_GE(z.maxRoll, 20) << where << ": rolled the car by only " << z.maxRoll << " degrees";
            EXPECT_LE(z.rollAfter, 10) << where << ": the car had not settled 6 s later (" << z.rollAfter << " degrees)";
        }
        if (z.kind == "water" || z.kind == "dry") {
            EXPECT_TRUE(z.flagged) << where << ": the car never took the deep hill's window";
        }
        if (z.kind == "water") {
            EXPECT_LT(z.lowestY, -1) << where << ": the car never went down into the water";
        }
        if (z.kind == "pit") {
            EXPECT_TRUE(z.flagged || opponent) << where << ": no tyre set the mud floor moving";
            EXPECT_LT(z.minSpeed, 0.5f * z.entrySpeed) << where << ": entered at " << z.entrySpeed << " m/s, never slower than " << z.minSpeed;
        }
    }
}

TEST_P(LevelHints, WonByFollowingTheHints) {
    const LevelCase c = GetParam();
    const bool opponent = c.level % 5 == 0;
    char scene[16];
    std::snprintf(scene, sizeof scene, c.alternative ? "LevelB_%02d" : "Level_%02d", c.level);
    const std::string dir = MakeTempDir();
    {
        DriverProcess first(dir, {"--remote-config", "on"});
        ASSERT_TRUE(first.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", c.level}})["ok"]);
        // An opponent level as a player meets it after losing it twice: the opponent at its weakest.
        if (opponent) {
            ASSERT_TRUE(first.Send({{"cmd", "store_set"}, {"key", "HM-" + std::to_string(c.level)}, {"int", 0}})["ok"]);
        }
        first.Finish();
    }
    // A race against the opponent is a contest: a careful player may need another go.
    Outcome out;
    for (const char* seed : {"7", "8", "9"}) {
        out = Outcome{};
        Race(dir, c, seed, scene, out);
        if (HasFatalFailure() || out.won || !opponent) break;
    }
    ASSERT_TRUE(out.ended) << scene << ": no result after " << out.seconds << " s, stuck at x = " << out.x;
    EXPECT_TRUE(out.won) << scene << ": lost at x = " << out.x;
    EXPECT_GE(out.seconds, 25) << scene << " is over too soon";
    EXPECT_LE(out.seconds, 60) << scene << " takes too long";
    ExpectEveryZoneWorked(scene, opponent, out);
}

std::vector<LevelCase> EveryLevelOfBothLists() {
    std::vector<LevelCase> cases;
    for (bool alternative : {false, true})
        for (int level = 1; level <= 40; ++level) cases.push_back({level, alternative});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelHints, ::testing::ValuesIn(EveryLevelOfBothLists()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return std::string(info.param.alternative ? "LevelB" : "Level") + std::to_string(info.param.level);
                         });

}  // namespace
