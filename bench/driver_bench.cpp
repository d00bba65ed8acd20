// What a QA script's polling costs the race: level 1 driven at full throttle to the line while the
// script steps a tenth of a second at a time and, with queries on, asks after each step what such
// scripts ask (a field of the player's car found by its type, every coin by type, the HUD's path
// bar), against the same loop that only steps. Simulated seconds per wall second; each iteration a
// fresh headless game. Build Release for figures worth comparing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "../tests/scenario/driver_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

bool MenuReady(DriverProcess& game) {
    return game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30) &&
           game.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", "Level_01", 10) &&
           game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10);
}

// The swipe that starts the race, then the finger held down for full throttle.
void StartRace(DriverProcess& game) {
    json swipe = game.Send({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/SwipeToPlay"}});
    float x = swipe["rect"][0].get<float>() + swipe["rect"][2].get<float>() * 0.2f;
    float y = swipe["rect"][1].get<float>() + swipe["rect"][3].get<float>() * 0.5f;
    game.Send({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x + 250, y}}, {"seconds", 0.3}});
    game.Send({{"cmd", "step"}, {"frames", 60}});
    float dpi = game.Send({{"cmd", "screen"}})["dpi"].get<float>();
    game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", 270}, {"y", 800}});
    game.Send({{"cmd", "step"}, {"frames", 2}});
    game.Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", 270}, {"y", 800 - dpi * 1.2f}});
}

void BM_PollingLoopOverLevelOne(benchmark::State& state) {
    const bool queries = state.range(0) != 0;
    const std::string step = json{{"cmd", "step"}, {"seconds", 0.1}}.dump();
    const std::string ended = json{{"cmd", "get"}, {"component", "GlobalVariables"}, {"field", "endLevel"}}.dump();
    const std::string asks[] = {
        json{{"cmd", "get"}, {"component", "PlayerController"}, {"field", "maxSpeed"}}.dump(),
        json{{"cmd", "find"}, {"component", "MoneyBonus"}}.dump(),
        json{{"cmd", "object"}, {"path", "RaceHud/PathBar"}}.dump(),
    };
    double rate = 0;
    for (auto _ : state) {
        DriverProcess game(MakeTempDir(), {"--remote-config", "on"});
        if (!MenuReady(game)) {
            state.SkipWithError("no main menu with level 1");
            break;
        }
        StartRace(game);
        double startTime = game.Send({{"cmd", "step"}, {"frames", 1}})["time"].get<double>();
        auto start = Clock::now();
        double time = startTime;
        bool done = false;
        for (int poll = 0; poll < 3000 && !done; ++poll) {
            time = json::parse(game.Exchange(step)).value("time", time);
            if (queries)
                for (const std::string& ask : asks)
                    if (json::parse(game.Exchange(ask)).value("ok", false) != true) state.SkipWithError(("refused: " + ask).c_str());
            done = json::parse(game.Exchange(ended)).value("value", false) == true;
        }
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        if (!done) {
            state.SkipWithError("level 1 was not finished at full throttle");
            break;
        }
        state.SetIterationTime(wall);
        rate = (time - startTime) / wall;
        game.Finish();
    }
    state.counters["sim_s_per_wall_s"] = rate;
}
BENCHMARK(BM_PollingLoopOverLevelOne)->Arg(0)->Arg(1)->ArgName("queries")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
