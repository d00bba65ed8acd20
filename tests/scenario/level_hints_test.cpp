// Every level of the list driven through the real game as a player who follows the throttle
// hints: full throttle where no hint shows, the middle-to-upper part of the hinted band where one
// does, and on opponent levels easing off while the engine gauge is near the top. The level is chosen through the stored level number before launch, as a returning player
// would find it; the finger comes down once the race has started.

#include <gtest/gtest.h>

#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

bool WaitFor(DriverProcess& game, const std::string& path, const std::string& component, const std::string& field,
             const json& value, double seconds) {
    json command = {{"cmd", "wait"}, {"component", component}, {"field", field}, {"equals", value}, {"timeout", seconds}};
    if (!path.empty()) command["path"] = path;
    return game.Send(command)["ok"] == true;
}

json Get(DriverProcess& game, const std::string& component, const std::string& field) {
    return game.Send({{"cmd", "get"}, {"component", component}, {"field", field}}).value("value", json());
}

// The throttle a careful player holds for the band a hint asks for (0: no hint).
float PowerForBand(int band) {
    switch (band) {
        case 1: return 0.4f;
        case 2: return 0.7f;
        default: return 1.0f;
    }
}

class LevelHints : public ::testing::TestWithParam<int> {};

TEST_P(LevelHints, WonByFollowingTheHints) {
    const int level = GetParam();
    const std::string dir = MakeTempDir();
    {
        DriverProcess first(dir, {"--remote-config", "on"});
        ASSERT_TRUE(first.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", level}})["ok"]);
        // An opponent level as a player meets it after losing it twice: the opponent at its weakest.
        if (level % 5 == 0)
            ASSERT_TRUE(first.Send({{"cmd", "store_set"}, {"key", "HM-" + std::to_string(level)}, {"int", 0}})["ok"]);
        first.Finish();
    }
    DriverProcess game(dir, {"--remote-config", "on", "--seed", "7"});
    ASSERT_TRUE(WaitFor(game, kMainMenu, "CanvasGroup", "alpha", 1, 30)) << "no main menu";
    ASSERT_TRUE(WaitFor(game, "LoadingScreen", "CanvasGroup", "alpha", 0, 20)) << "the level never finished loading";
    char scene[16];
    std::snprintf(scene, sizeof scene, "Level_%02d", level);
    ASSERT_EQ(Get(game, "ScenesLoader", "currentSceneName"), scene);

    ASSERT_TRUE(game.Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}})["ok"]);
    ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 60}})["ok"]);
    const float dpi = game.Send({{"cmd", "screen"}}).value("dpi", 160.0f);
    const float x = 270, y0 = 800, inch = 0.75f * dpi;  // the slide's full travel either way
    game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y0}});
    ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"]);

    float seconds = 0;
    bool ended = false, cooling = false;
    for (; seconds < 120 && !ended; seconds += 0.1f) {
        const int band = Get(game, "SystemHelp", "ID").get<int>();
        // On an opponent level the engine gauge heats at full throttle: ease off near the top until it cools.
        if (level % 5 == 0) {
            const float heat = Get(game, "EngineBurn", "temperature").get<float>();
            cooling = heat > 0.9f || (cooling && heat > 0.6f);
        }
        const float power = cooling ? 0.35f : PowerForBand(band);
        game.Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", x}, {"y", y0 - (2 * power - 1) * inch}});
        ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 6}})["ok"]);
        ended = Get(game, "GlobalVariables", "endLevel") == true;
    }
    const float at = Get(game, "PlayerController", "positionX").get<float>();
    ASSERT_TRUE(ended) << scene << ": no result after " << seconds << " s, stuck at x = " << at;
    EXPECT_EQ(Get(game, "GameController", "victory"), true) << scene << ": lost at x = " << at;
    EXPECT_GE(seconds, 25) << scene << " is over too soon";
    EXPECT_LE(seconds, 60) << scene << " takes too long";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelHints, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
