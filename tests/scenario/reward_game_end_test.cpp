// Every shipped level won and its reward game played both ways a player can end it: no tap at all
// (the needle launches after 3.5 s at rest power, the roulette after its 30 s) and a tap every frame
// the tap button takes one (the needle's allowance used up as fast as it goes). Whatever the launch,
// the level-complete window must open within a bounded time and pay something. Levels of the list,
// of the alternative list and of the random group, one test each, so CTest runs them side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hint_driver.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const std::string kScreen = "MenuCanvas/SafeArea/FinalMenu/FinishUI";
const std::string kComplete = kScreen + "/LevelComplete";
const char* const kCar = "PlayerVehicle";

// Game seconds the launched car gets to bring the level-complete window up: a ride and a stop, or
// the roulette's ride and its 2 s before the prize, take well under 15 s.
constexpr double kWindowSeconds = 30;

constexpr int kLevels = 40;  // in each list

enum class LevelList { Basic, Alternative, Random };

struct RewardCase {
    LevelList list;
    int index;  // 1..40 of the lists, 1..5 for the random group
    bool taps;
    int engine;  // upgrade level of the engine: the launch's push grows with it

    // The random group plays beyond the forty levels of the list.
    int Level() const { return list == LevelList::Random ? 41 : index; }
    std::string Scene() const {
        char name[16];
        const char* format = list == LevelList::Random ? "Level_R%d" : list == LevelList::Alternative ? "LevelB_%02d" : "Level_%02d";
        std::snprintf(name, sizeof name, format, index);
        return name;
    }
};

bool Active(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "object"}, {"path", path}}).value("active", false);
}

bool Step(DriverProcess& game, int frames) { return game.Send({{"cmd", "step"}, {"frames", frames}})["ok"] == true; }

// The car's pose as the driver reports it; up.y from the Euler angles (Z, then X, then Y).
struct CarPose {
    float x = 0, y = 0, upY = 1;
};

CarPose PoseOf(DriverProcess& game) {
    json car = game.Send({{"cmd", "object"}, {"path", kCar}});
    CarPose pose;
    if (!car.contains("position")) return pose;
    pose.x = car["position"][0].get<float>();
    pose.y = car["position"][1].get<float>();
    const double kDeg = 3.14159265358979 / 180;
    pose.upY = static_cast<float>(std::cos(car["rotation"][0].get<double>() * kDeg) *
                                  std::cos(car["rotation"][2].get<double>() * kDeg));
    return pose;
}

// The menu of the case's level, as a returning player who has come this far finds it.
::testing::AssertionResult ReachLevel(DriverProcess& game, const RewardCase& c) {
    if (!game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30)) return ::testing::AssertionFailure() << "no main menu";
    if (!game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20)) return ::testing::AssertionFailure() << "first level never loaded";
    if (c.list == LevelList::Alternative)
        game.Send({{"cmd", "set"}, {"component", "ABTesting"}, {"field", "lightLevel"}, {"value", "A"}});
    if (c.list == LevelList::Random) {
        json set = game.Send({{"cmd", "set"}, {"component", "ScenesLoader"}, {"field", "randomSceneName"}, {"value", {c.Scene()}}});
        if (set["ok"] != true) return ::testing::AssertionFailure() << "random group not narrowed: " << set.dump();
    }
    if (c.engine > 0) {
        std::string levels = std::to_string(c.engine);
        for (int i = 1; i < 8; ++i) levels += ":" + std::to_string(c.engine);
        game.Send({{"cmd", "store_set"}, {"key", "EngineBasicUpgrade"}, {"string", levels}});
        game.Send({{"cmd", "call"}, {"component", "SettingShopCustomize"}, {"method", "ParseEngineUpgrade"}});
    }
    if (c.Level() % 5 == 0)
        game.Send({{"cmd", "store_set"}, {"key", "HM-" + std::to_string(c.Level())}, {"int", 0}});
    game.Send({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", c.Level()}});
    game.Send({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
    if (!game.WaitFor("", "ScenesLoader", "currentSceneName", c.Scene(), 30))
        return ::testing::AssertionFailure() << "scene " << c.Scene() << " not loaded, got " << game.Get("ScenesLoader", "currentSceneName");
    Step(game, 30);
    if (!game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20) || !game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30))
        return ::testing::AssertionFailure() << "no menu on " << c.Scene();
    return ::testing::AssertionSuccess();
}

void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.Scene() << (c.taps ? " tapped" : " untapped") << ", engine " << c.engine;
}

class RewardGameEnd : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardGameEnd, LevelCompleteWindowOpensAfterTheLaunch) {
    const RewardCase c = GetParam();
    const std::string scene = c.Scene();
    DriverProcess game(MakeTempDir(), {"--remote-config", "on", "--seed", "11"});
    ASSERT_TRUE(ReachLevel(game, c));

    // A race against the opponent is a contest: a careful player may need another go.
    bool won = false;
    for (int attempt = 0; attempt < 3 && !won; ++attempt) {
        const HintDrive drive = DriveFollowingHints(game, c.Level(), 120);
        ASSERT_TRUE(drive.stepsOk && drive.ended) << scene << ": the race never ended, at x = " << PoseOf(game).x;
        won = game.Get("GameController", "victory") == true;
        if (won || c.Level() % 5 != 0) break;
        Step(game, 10);
        DeclineOpponentCar(game);
        ASSERT_TRUE(game.Send({{"cmd", "wait"}, {"path", kScreen + "/LevelFailed/ButtonRetry"}, {"active", true}, {"timeout", 10}})["ok"]);
        game.Send({{"cmd", "tap"}, {"path", kScreen + "/LevelFailed/ButtonRetry"}});
        ASSERT_TRUE(game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 30) && game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30));
    }
    ASSERT_TRUE(won) << scene << ": not won by following the hints";

    const bool roulette = game.Get("GameController", "usingRouletteInFinish") == true;
    const std::string rewardGame = kScreen + (roulette ? "/RouletteGame" : "/NeedleGame");
    const char* component = roulette ? "TouchToGo" : "MuliplierTouch";
    ASSERT_TRUE(game.Send({{"cmd", "wait"}, {"path", rewardGame}, {"active", true}, {"timeout", 2}})["ok"]) << scene << ": no reward game";

    // Charging: a tap every frame the button takes one, or none at all, until the car is launched.
    int taken = 0, frames = 0;
    for (; game.Get(component, "init") == true && frames < 40 * 60; ++frames) {
        if (c.taps && game.Send({{"cmd", "tap"}, {"path", rewardGame + "/TapButton"}}).value("took", false)) ++taken;
        ASSERT_TRUE(Step(game, 1));
    }
    ASSERT_EQ(game.Get(component, "init"), false) << scene << ": the reward game never launched the car";
    if (c.taps) {
        EXPECT_GT(taken, 0) << scene << ": the tap button took no tap";
    }
    const float xf = game.Send({{"cmd", "object"}, {"path", "LevelFinish"}})["position"][0].get<float>();
    const CarPose atLaunch = PoseOf(game);
    game.Send({{"cmd", "log"}});

    // The launched car, bounded in game seconds, until the window opens.
    double seconds = 0;
    CarPose pose = atLaunch, previous = atLaunch;
    float speed = 0, farthest = atLaunch.x, lowest = atLaunch.y;
    for (; seconds < kWindowSeconds && !Active(game, kComplete); seconds += 0.5) {
        ASSERT_TRUE(Step(game, 30));
        DeclineOpponentCar(game);
        previous = pose;
        pose = PoseOf(game);
        speed = std::hypot(pose.x - previous.x, pose.y - previous.y) / 0.5f;
        lowest = std::min(lowest, pose.y);
        if (pose.y > -1) farthest = std::max(farthest, pose.x);
    }
    const bool opened = Active(game, kComplete);
    std::ostringstream where;
    where << scene << (c.taps ? " tapped" : " untapped") << ", engine " << c.engine << ": "
          << (opened ? "window " : "no window in ") << seconds << " s after the launch at +" << atLaunch.x - xf
          << " m; the car reached +" << farthest - xf << " m and is at +" << pose.x - xf << " m, y " << pose.y
          << ", up.y " << pose.upY << ", " << speed << " m/s";
    if (!opened) where << (pose.y < -1 ? " (fell)" : pose.upY < 0.3f ? " (overturned)" : speed < 0.7f ? " (at rest)" : " (moving)");
    std::cout << where.str() << "\n";
    ASSERT_TRUE(opened) << where.str();
    // Coins, or on the roulette a collection box or the bonus level instead.
    const bool paid = game.Get("FinishUI", "coinReward").get<int>() > 0 || game.Get("FinishUI", "showBoxPrize") == true ||
                      game.Get("FinishUI", "setBonusLevel") == true;
    EXPECT_TRUE(paid) << where.str() << ": nothing won";
    EXPECT_GT(lowest, -1) << where.str() << ": the car fell off the run-out";
    // The run-out's own volumes end the game. A car that turned over is the finish screen's watch to
    // end; one that came to rest outside the volumes or fell off shows a hole in the run-out.
    bool watched = false;
    const json log = game.Send({{"cmd", "log"}});
    for (const json& line : log["lines"]) {
        const std::string text = line.value("text", "");
        if (text.find("LaunchedCarWatch") == std::string::npos) continue;
        watched = true;
        EXPECT_NE(text.find("turned over"), std::string::npos) << where.str() << ": " << text;
    }
    if (!roulette && !watched) {
        const json listener = game.Send({{"cmd", "get"}, {"path", "FinishListener"}, {"component", "FinishListener"}, {"field", "active"}});
        EXPECT_EQ(listener["value"], false) << where.str() << ": the stop detector did not see the car stop";
    }
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

std::vector<RewardCase> EveryShippedLevel() {
    std::vector<RewardCase> cases;
    // The softest launch there is (without taps the engine adds nothing), and the hardest with a new
    // engine and with a fully upgraded one.
    for (auto [taps, engine] : {std::pair{false, 0}, std::pair{true, 0}, std::pair{true, 9}}) {
        for (LevelList list : {LevelList::Basic, LevelList::Alternative})
            for (int level = 1; level <= kLevels; ++level) cases.push_back({list, level, taps, engine});
        for (int r = 1; r <= 5; ++r) cases.push_back({LevelList::Random, r, taps, engine});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RewardGameEnd, ::testing::ValuesIn(EveryShippedLevel()),
                         [](const ::testing::TestParamInfo<RewardCase>& info) {
                             std::string name = info.param.Scene();
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name + (info.param.taps ? "FastestTaps" : "NoTaps") +
                                    (info.param.engine ? "Engine" + std::to_string(info.param.engine) : "");
                         });

}  // namespace
