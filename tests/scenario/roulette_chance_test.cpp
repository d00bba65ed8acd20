// The roulette as a player meets it: a roulette level raced to the finish through the real game, the
// one tap given some moment after the roulette window opens (or never), and the drum watched until
// the level-complete window says what came up. Played on the shipped roulette levels with different
// tap moments and seeds, every kind of prize on the drum must come up: coins, a box and the bonus
// level. The runs go side by side, a game process each, a few at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hint_driver.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const std::string kScreen = "MenuCanvas/SafeArea/FinalMenu/FinishUI";
const std::string kComplete = kScreen + "/LevelComplete";
const std::string kRoulette = kScreen + "/RouletteGame";
const char* const kDrum = "Roulette/Wheel";

struct Spin {
    int level = 0;
    bool alternative = false;  // the B list: the same tracks in another biome
    double tapAfter = 0;       // seconds after the roulette window opens; negative: no tap at all
    unsigned seed = 0;

    std::string Scene() const {
        char name[16];
        std::snprintf(name, sizeof name, alternative ? "LevelB_%02d" : "Level_%02d", level);
        return name;
    }
    std::string Name() const {
        std::ostringstream out;
        out << Scene() << " tap " << (tapAfter < 0 ? std::string("never") : std::to_string(tapAfter).substr(0, 4) + " s") << " seed " << seed;
        return out.str();
    }
};

struct Outcome {
    std::string prize;    // "350", "500", "Box" or "Bonus"; empty when the run failed
    double turned = 0;    // degrees the drum turned from the launch to the prize, signed
    std::string failure;  // what went wrong, for the report
};

bool Step(DriverProcess& game, int frames) { return game.Send({{"cmd", "step"}, {"frames", frames}})["ok"] == true; }

bool Active(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "object"}, {"path", path}}).value("active", false);
}

float DrumAngle(DriverProcess& game) {
    json drum = game.Send({{"cmd", "object"}, {"path", kDrum}});
    return drum.contains("rotation") ? drum["rotation"][2].get<float>() : 0.0f;
}

Outcome Play(const Spin& s) {
    Outcome out;
    DriverProcess game(MakeTempDir(), {"--remote-config", "on", "--seed", std::to_string(s.seed)});
    if (!game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30) || !game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20)) {
        out.failure = "no main menu";
        return out;
    }
    // The car event's window comes up by itself once past level 2; here it counts as shown.
    game.Send({{"cmd", "store_set"}, {"key", "FirstShowHougqiEvent"}, {"int", 2}});
    if (s.alternative) game.Send({{"cmd", "set"}, {"component", "ABTesting"}, {"field", "lightLevel"}, {"value", "A"}});
    if (s.level % 5 == 0) game.Send({{"cmd", "store_set"}, {"key", "HM-" + std::to_string(s.level)}, {"int", 0}});
    game.Send({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", s.level}});
    game.Send({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
    if (!game.WaitFor("", "ScenesLoader", "currentSceneName", s.Scene(), 30)) {
        out.failure = "scene not loaded";
        return out;
    }
    Step(game, 30);
    if (!game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20) || !game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30)) {
        out.failure = "no menu";
        return out;
    }
    // A race against the opponent is a contest: a careful player may need another go.
    bool won = false;
    for (int attempt = 0; attempt < 3 && !won; ++attempt) {
        const HintDrive drive = DriveFollowingHints(game, s.level, 120);
        if (!drive.stepsOk || !drive.ended) break;
        won = game.Get("GameController", "victory") == true;
        if (won || s.level % 5 != 0) break;
        const std::string retry = kScreen + "/LevelFailed/ButtonRetry";
        game.Send({{"cmd", "wait"}, {"path", retry}, {"active", true}, {"timeout", 10}});
        game.Send({{"cmd", "tap"}, {"path", retry}});
        game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 30);
        game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30);
    }
    if (!won) {
        out.failure = "the race was not won";
        return out;
    }
    if (game.Send({{"cmd", "wait"}, {"path", kRoulette}, {"active", true}, {"timeout", 3}})["ok"] != true) {
        out.failure = "no roulette window";
        return out;
    }
    // The tap at its moment; without one the roulette launches by itself.
    int frames = 0;
    const int tapFrame = s.tapAfter < 0 ? -1 : static_cast<int>(std::lround(s.tapAfter * 60));
    for (; game.Get("TouchToGo", "init") == true && frames < 40 * 60; ++frames) {
        if (frames >= tapFrame && tapFrame >= 0) game.Send({{"cmd", "tap"}, {"path", kRoulette + "/TapButton"}});
        Step(game, 1);
    }
    if (game.Get("TouchToGo", "init") != false) {
        out.failure = "never launched";
        return out;
    }
    // The drum's turn, unwrapped from its angle a few frames apart, until the window opens.
    float last = DrumAngle(game);
    double turned = 0;
    for (int t = 0; t < 60 * 60 && !Active(game, kComplete); t += 3) {
        Step(game, 3);
        const float now = DrumAngle(game);
        double d = now - last;
        d -= 360 * std::round(d / 360);
        turned += d;
        last = now;
    }
    out.turned = turned;
    if (!Active(game, kComplete)) {
        out.failure = "no level-complete window within a minute";
        return out;
    }
    if (game.Get("FinishUI", "showBoxPrize") == true) out.prize = "Box";
    else if (game.Get("FinishUI", "setBonusLevel") == true) out.prize = "Bonus";
    // Coins: the window shows twice the prize and the engine's income on top, 770 for 350 and 1100
    // for 500 with the engine of a fresh start.
    else if (const int shown = game.Get("FinishUI", "coinReward").get<int>(); shown > 0) out.prize = shown >= 2 * 450 ? "500" : "350";
    if (game.Finish() != 0) out.failure = "exit code: " + game.StderrText();
    return out;
}

// Every roulette level of the list and of the B list, each with its own tap moment, from a quick tap
// to one that waits for the car to settle, and now and then none at all; the seeds change what the
// game draws by itself (not the drum: that is left to the car).
std::vector<Spin> Spins() {
    const int levels[] = {3, 8, 13, 19, 23, 27, 31, 35, 39};
    std::vector<Spin> spins;
    for (int k = 0; k < 30; ++k) {
        Spin s;
        s.level = levels[k % 9];
        s.alternative = k >= 15;
        s.tapAfter = k % 10 == 9 ? -1 : 0.15 + std::fmod(0.37 * k, 4.0);
        s.seed = 100 + k;
        spins.push_back(s);
    }
    return spins;
}

TEST(RouletteChance, EveryPrizeComesUpOverThirtySpins) {
    const std::vector<Spin> spins = Spins();
    std::vector<Outcome> outcomes(spins.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> players;
    for (int p = 0; p < 5; ++p)
        players.emplace_back([&] {
            for (size_t i = next++; i < spins.size(); i = next++) outcomes[i] = Play(spins[i]);
        });
    for (std::thread& player : players) player.join();

    std::map<std::string, int> counts;
    double least = 1e9, most = -1e9;
    for (size_t i = 0; i < spins.size(); ++i) {
        const Outcome& o = outcomes[i];
        std::cout << spins[i].Name() << ": " << (o.prize.empty() ? "-" : o.prize) << ", drum turned " << o.turned << " degrees\n";
        EXPECT_TRUE(o.failure.empty()) << spins[i].Name() << ": " << o.failure;
        if (o.prize.empty()) continue;
        counts[o.prize] += 1;
        least = std::min(least, std::abs(o.turned));
        most = std::max(most, std::abs(o.turned));
    }
    std::cout << "prizes:";
    for (const auto& [prize, count] : counts) std::cout << " " << prize << " x" << count;
    std::cout << "; drum turned " << least << " to " << most << " degrees\n";
    for (const char* prize : {"350", "500", "Box", "Bonus"}) EXPECT_GT(counts[prize], 0) << prize << " never came up";
    // Nothing else is on the drum.
    EXPECT_EQ(counts.size(), 4u);
}

}  // namespace
