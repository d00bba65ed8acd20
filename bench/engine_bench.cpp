#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace {

// Every hook overridden, each doing nothing: the cost is the loop's own.
class Idle : public Component {
public:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};

void BM_FrameWith1000Components(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    for (int i = 0; i < 1000; ++i) GameObject::Create("Idle" + std::to_string(i))->AddComponent<Idle>();
    world.Frame(1.0f / 60);  // the Starts
    for (auto _ : state) world.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

// A warning as a frame pays for it, kept only (0) or also written to the log file (1), and an
// error, which the file writes through at once (2).
void BM_LogLine(benchmark::State& state) {
    Log::SetEcho(false);
    const auto path = std::filesystem::temp_directory_path() / ("mudline-bench-" + std::to_string(::getpid()) + ".log");
    std::string error;
    if (state.range(0) > 0 && !Log::OpenFile(path.string(), "--- bench ---", LogLevel::Warning, error))
        state.SkipWithError(error.c_str());
    const std::string text = "Wheel collider has no body: Player/Wheels/FL";
    for (auto _ : state) Log::Write(state.range(0) == 2 ? LogLevel::Error : LogLevel::Warning, text);
    Log::CloseFile();
    Log::Clear();
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".1");
}
BENCHMARK(BM_LogLine)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

}  // namespace
