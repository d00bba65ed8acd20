#include <benchmark/benchmark.h>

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

}  // namespace
