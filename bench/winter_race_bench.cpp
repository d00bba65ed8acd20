// Simulated seconds per wall second of a race driven at full throttle, headless, on level 1 and on
// the first winter level (6: snow that keeps both cars' ruts, then ice floes that break): the same
// 30 simulated seconds from the release, or up to the race's end if it comes sooner. Each iteration
// starts a fresh game process on the level stored before launch; build Release for real figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "../tests/scenario/driver_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
constexpr double kSimulated = 30;

void BM_LevelAtFullThrottle(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = MakeTempDir();
        {
            DriverProcess first(dir, {"--remote-config", "on"});
            first.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", level}});
            first.Finish();
        }
        DriverProcess game(dir, {"--remote-config", "on", "--seed", "7"});
        if (!game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30) || !game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20)) {
            state.SkipWithError("no main menu with the level loaded");
            break;
        }
        game.Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
        game.Send({{"cmd", "step"}, {"frames", 2}});
        // Even levels offer a test drive at their start, and the car waits behind it.
        DeclineTestDrive(game);
        // Past the first levels an audio ad plays 1.5 s into the race and makes its jingle once per
        // process: the clock starts after it, so that both levels time the race loop alone.
        game.Send({{"cmd", "step"}, {"frames", 118}});
        const float dpi = game.Send({{"cmd", "screen"}}).value("dpi", 160.0f);
        game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", 270}, {"y", 800}});
        game.Send({{"cmd", "step"}, {"frames", 2}});
        game.Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", 270}, {"y", 800 - dpi * 1.2f}});
        const double startTime = game.Send({{"cmd", "step"}, {"frames", 1}})["time"].get<double>();
        state.ResumeTiming();
        const auto start = Clock::now();
        // A wait that times out answers without the clock: one more frame reads it.
        game.Send({{"cmd", "wait"}, {"component", "GlobalVariables"}, {"field", "endLevel"}, {"equals", true}, {"timeout", kSimulated}});
        const json end = game.Send({{"cmd", "step"}, {"frames", 1}});
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        const double simulated = end.value("time", startTime) - startTime;
        state.SetIterationTime(wall);
        state.counters["simulated_s"] = simulated;
        state.counters["sim_s_per_wall_s"] = simulated / wall;
        game.Finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelAtFullThrottle)->Arg(1)->Arg(6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
