// The race frame as a player gets it: the shipped level 5 (the opponent beside the player, a mud
// pit, deep water and a swamp) in a real 540x1170 window, both cars driving at full throttle. Each
// frame is one driver step of one frame, timed from outside the game, so it holds everything the
// frame costs: scripts, physics, layout, drawing and the buffer swap. Reports the median, the 90th
// percentile and the mean over the frames of the race, and the game's own medians of drawing,
// physics, layout and the scripts' frame update.
// Needs a display (Xvfb gives llvmpipe's software GL); build Release for real figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../tests/scenario/driver_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
constexpr int kLevel = 5;
constexpr int kFrames = 900;  // fifteen seconds of the race at 60 frames a second, through the water

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[at];
}

void BM_RaceFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    const std::string dir = MakeTempDir();
    {
        DriverProcess first(dir, {"--remote-config", "on"});
        first.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", kLevel}});
        first.Finish();
    }
    DriverProcess game(dir, {"--remote-config", "on", "--seed", "7", "--size", "540x1170"}, /*headless=*/false);
    if (!game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30) || !game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20)) {
        state.SkipWithError("no main menu with the level loaded");
        return;
    }
    game.Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
    // The opponent is searched for and counted in; the car goes once the race controller lets it.
    game.Send({{"cmd", "key"}, {"key", "space"}, {"phase", "down"}});
    if (!game.WaitFor("", "GameController", "accessControl", true, 15)) {
        state.SkipWithError("the race never started");
        return;
    }
    // Past the search and the countdown, into the race.
    game.Send({{"cmd", "step"}, {"seconds", 5}});
    for (auto _ : state) {
        std::vector<double> frames;
        frames.reserve(kFrames);
        game.Send({{"cmd", "profile"}, {"start", true}});
        for (int i = 0; i < kFrames; ++i) {
            const auto start = Clock::now();
            game.Send({{"cmd", "step"}, {"frames", 1}});
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        const json profile = game.Send({{"cmd", "profile"}, {"stop", true}});
        double total = 0;
        for (double f : frames) total += f;
        state.SetIterationTime(total / 1000);
        state.counters["median_ms"] = Percentile(frames, 0.5);
        state.counters["p90_ms"] = Percentile(frames, 0.9);
        state.counters["mean_ms"] = total / frames.size();
        // The game's own medians of the frame's biggest parts.
        const std::pair<const char*, const char*> parts[] = {
            {"rendering", "drawing_median_ms"}, {"physics step", "physics_median_ms"},
            {"interface layout", "layout_median_ms"}, {"scripts: Update", "update_median_ms"}};
        for (const json& s : profile.value("sections", json::array()))
            for (const auto& [section, counter] : parts)
                if (s.value("name", "") == section) state.counters[counter] = s.value("median_us", 0.0) / 1000;
        const json x = game.Get("PlayerController", "positionX");
        if (x.is_number()) state.counters["car_x"] = x.get<double>();
    }
    game.Finish();
}
BENCHMARK(BM_RaceFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
