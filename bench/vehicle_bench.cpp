// The player's car driven at full throttle down the test track, headless at the
// app's frame rate: how many simulated seconds one wall second buys, and how the
// time splits between the physics step and everything else in a frame (the
// vehicle's own code, the zones, particles and the race screen). Every iteration
// starts from the same state and must drive the same run: one that starts elsewhere,
// takes another number of frames or runs into the cap fails the benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "audio/game_audio_types.h"
#include "core/core_types.h"
#include "garage/garage_types.h"
#include "localization/localization_types.h"
#include "opponent/opponent_types.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/engine/world_system.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/services_types.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_types.h"
#include "services/game_services_types.h"
#include "terrain/terrain_types.h"
#include "vehicle/accelerator.h"
#include "vehicle/level_deep_system.h"
#include "vehicle/player_controller.h"
#include "vehicle/vehicle_types.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wraps the physics system so its share of the frame can be measured: only the
// wrapper is added to the World, and it steps the physics world in its place.
class TimedPhysics : public WorldSystem {
public:
    explicit TimedPhysics(World& world) : physics(world) {}
    SystemSlot slot() const override { return SystemSlot::Physics; }
    void FixedStep(float dt) override {
        auto start = Clock::now();
        physics.FixedStep(dt);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    PhysicsWorld physics;
    double seconds = 0;
};

void RegisterOnce() {
    static bool done = [] {
        Log::SetEcho(false);
        Application::contentPath = MUDLINE_CONTENT_DIR;
        Application::isHeadless = true;
        SettingsStore::UseMemoryBackend();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterAudioTypes();
        RegisterCoreTypes();
        RegisterGarageTypes();
        RegisterVehicleTypes();
        RegisterTerrainTypes();
        RegisterGameAudioTypes();
        RegisterLocalizationTypes();
        RegisterOpponentTypes();
        RegisterServicesTypes();
        RegisterGameServicesTypes();
        std::string error;
        Physics::LoadLayers(Application::contentPath + "/physics/layers.json", error);
        return true;
    }();
    (void)done;
}

void BM_TestTrackFullThrottle(benchmark::State& state) {
    RegisterOnce();
    constexpr float kFrame = 1.0f / 60;
    constexpr int kCap = 90 * 60;
    double simulated = 0, physicsSeconds = 0, wall = 0;
    int firstFrames = -1;
    Vector3 firstStart;
    for (auto _ : state) {
        state.PauseTiming();
        Statics::ResetAll();
        // Scripts on the track draw random numbers: the same stream each run.
        Random::InitState(0);
        SettingsStore::UseMemoryBackend();
        auto world = std::make_unique<World>();
        auto physics = std::make_unique<TimedPhysics>(*world);
        world->AddSystem(physics.get());
        auto scenes = std::make_unique<SceneManager>(*world, Application::contentPath + "/scenes");
        world->AddSystem(scenes.get());
        SceneBuilder::SetTemplateDirectory(Application::contentPath + "/templates");
        std::string error;
        if (!SceneManager::LoadScene("TestTrack", LoadSceneMode::Single, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        world->Frame(kFrame);
        auto* pc = world->FindObjectOfType<PlayerController>();
        if (!pc) {
            state.SkipWithError("the test track has no player car");
            break;
        }
        if (auto* accelerator = world->FindObjectOfType<Accelerator>()) accelerator->SetEnabled(false);
        pc->Init(world->FindObjectOfType<LevelDeepSystem>(), 0);
        pc->StartGame();
        pc->SetAsphaltLevelParameter(true);
        pc->SetDrag();
        pc->ResetDeep();
        pc->NeutralOff();
        pc->rb->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationY;
        physics->seconds = 0;
        Vector3 start = pc->transform()->position();
        if (firstFrames >= 0 && Vector3::Distance(start, firstStart) > 1e-4f) {
            state.SkipWithError("the car starts somewhere else than in the first iteration: state carried over");
            break;
        }
        state.ResumeTiming();

        auto begin = Clock::now();
        int frames = 0;
        while (pc->transform()->position().x < 430 && frames < kCap) {
            pc->SetPower(1, 100000);
            world->Frame(kFrame);
            ++frames;
        }
        wall += std::chrono::duration<double>(Clock::now() - begin).count();
        simulated += frames * kFrame;
        physicsSeconds += physics->seconds;

        state.PauseTiming();
        // The scene goes before the systems that hold it, and those before the world.
        world->DestroyAll();
        scenes.reset();
        physics.reset();
        world.reset();
        if (frames >= kCap) {
            state.SkipWithError("the car did not reach the end of the track in 90 s");
            break;
        }
        if (firstFrames < 0) {
            firstFrames = frames;
            firstStart = start;
        } else if (std::abs(frames - firstFrames) > 1) {
            state.SkipWithError(("a run took " + std::to_string(frames) + " frames, the first " +
                                 std::to_string(firstFrames) + ": state carried over")
                                    .c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["physics_share"] = wall > 0 ? physicsSeconds / wall : 0;
    state.counters["other_share"] = wall > 0 ? 1 - physicsSeconds / wall : 0;
    state.counters["track_seconds"] = state.iterations() ? simulated / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_TestTrackFullThrottle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
