// The race loop measured on the real game through the automation driver, headless:
//  - start-up: process start until the main menu takes input, on a repeat launch (the logo's
//    wait is frames the driver steps at once, so only their work counts, not the wait itself);
//  - the next level's load during GoToMenu: the work it adds to the frames it spans, and the
//    longest of them;
//  - level 1 driven at full throttle to the line: simulated seconds per wall second.
// Each iteration starts a fresh game process; build Release for figures worth comparing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "../tests/scenario/driver_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A data folder that has seen one launch already, so the logo stays its short time.
std::string LaunchedOnce() {
    std::string dir = MakeTempDir();
    DriverProcess game(dir, {"--remote-config", "on"});
    game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30);
    game.Finish();
    return dir;
}

bool MenuReady(DriverProcess& game, const std::string& level) {
    return game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30) &&
           game.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", level, 10) &&
           game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10);
}

void StartRace(DriverProcess& game) {
    json swipe = game.Send({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/SwipeToPlay"}});
    float x = swipe["rect"][0].get<float>() + swipe["rect"][2].get<float>() * 0.2f;
    float y = swipe["rect"][1].get<float>() + swipe["rect"][3].get<float>() * 0.5f;
    game.Send({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x + 250, y}}, {"seconds", 0.3}});
    // The finger comes down once the race has started, as a player's does after the swipe.
    game.Send({{"cmd", "step"}, {"frames", 60}});
    json screen = game.Send({{"cmd", "screen"}});
    float dpi = screen["dpi"].get<float>();
    game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", 270}, {"y", 800}});
    game.Send({{"cmd", "step"}, {"frames", 2}});
    game.Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", 270}, {"y", 800 - dpi * 1.2f}});
}

void BM_StartUpToInteractiveMenu(benchmark::State& state) {
    std::string dir = LaunchedOnce();
    std::vector<double> times;
    for (auto _ : state) {
        auto start = Clock::now();
        DriverProcess game(dir, {"--remote-config", "on"});
        // Fully shown: the panel takes input from then on.
        json ready = game.Send({{"cmd", "wait"}, {"path", kMainMenu}, {"component", "CanvasGroup"},
                                {"field", "alpha"}, {"equals", 1}, {"timeout", 30}});
        double seconds = Since(start);
        if (ready["ok"] != true) {
            state.SkipWithError("the main menu never took input");
            break;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        // Frames stepped to get there, the logo's wait among them: their work counts, the wait does not.
        state.counters["frames"] = ready["frame"].get<double>();
        game.Finish();
    }
    if (!times.empty()) state.counters["worst_ms"] = *std::max_element(times.begin(), times.end()) * 1000;
}
BENCHMARK(BM_StartUpToInteractiveMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NextLevelLoadDuringGoToMenu(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DriverProcess game(MakeTempDir(), {"--remote-config", "on"});
        if (!MenuReady(game, "Level_01")) {
            state.SkipWithError("no main menu with level 1");
            break;
        }
        // A quiet menu frame, the floor every frame pays with or without a load.
        std::vector<double> idle;
        for (int i = 0; i < 30; ++i) {
            auto start = Clock::now();
            game.Send({{"cmd", "step"}, {"frames", 1}});
            idle.push_back(Since(start));
        }
        std::nth_element(idle.begin(), idle.begin() + idle.size() / 2, idle.end());
        double floor = idle[idle.size() / 2];
        game.Send({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", 2}});
        state.ResumeTiming();

        auto start = Clock::now();
        game.Send({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
        double work = Since(start), longest = work;
        bool seenLoading = false;
        for (int frame = 0; frame < 600; ++frame) {
            auto begin = Clock::now();
            game.Send({{"cmd", "step"}, {"frames", 1}});
            double spent = Since(begin);
            work += std::max(0.0, spent - floor);
            longest = std::max(longest, spent);
            json name = game.Send({{"cmd", "get"}, {"component", "ScenesLoader"}, {"field", "currentSceneName"}});
            json alpha = game.Send({{"cmd", "get"}, {"path", "LoadingScreen"}, {"component", "CanvasGroup"}, {"field", "alpha"}});
            seenLoading = seenLoading || alpha["value"].get<double>() > 0;
            if (seenLoading && name["value"] == "Level_02" && alpha["value"].get<double>() == 0) break;
        }
        state.SetIterationTime(work);
        state.counters["work_ms"] = work * 1000;
        state.counters["longest_frame_ms"] = longest * 1000;
        state.PauseTiming();
        game.Finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NextLevelLoadDuringGoToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LevelOneAtFullThrottle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DriverProcess game(MakeTempDir(), {"--remote-config", "on"});
        if (!MenuReady(game, "Level_01")) {
            state.SkipWithError("no main menu with level 1");
            break;
        }
        StartRace(game);
        double startTime = game.Send({{"cmd", "step"}, {"frames", 1}})["time"].get<double>();
        state.ResumeTiming();
        auto start = Clock::now();
        json end = game.Send({{"cmd", "wait"}, {"component", "GlobalVariables"}, {"field", "endLevel"}, {"equals", true},
                              {"timeout", 300}});
        double wall = Since(start);
        state.PauseTiming();
        if (end["ok"] != true) {
            state.SkipWithError("level 1 was not finished at full throttle");
            break;
        }
        double simulated = end["time"].get<double>() - startTime;
        state.SetIterationTime(wall);
        state.counters["simulated_s"] = simulated;
        state.counters["sim_s_per_wall_s"] = simulated / wall;
        game.Finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelOneAtFullThrottle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
