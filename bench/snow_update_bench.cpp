// The snow surface's update in the window, per rendered frame: the shipped winter level 6 loaded
// in a window (Xvfb with Mesa's software renderer gives the figures the target is set for: at most
// 1 ms), a car driving over its snow at race speed, the race camera's view of it.
//  - "stamp_ms": the tyre and underbody stamps the physics steps of one frame press into the
//    height map (the median over the frames);
//  - "upload_ms": what a changed height map adds to a drawn frame, as the median difference
//    between a frame drawn right after a stamp and the same frame drawn again unchanged;
//  - "update_ms": the two together.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/global_variables.h"
#include "game_types.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/services_types.h"
#include "platform/ui/ui_types.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "terrain/snow_tracks.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// A world that reads the game's content folder, with every type a level scene uses registered.
struct LevelWorld {
    LevelWorld() {
        world.AddSystem(&physics);
        world.AddSystem(&scenes);
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterAudioTypes();
        RegisterServicesTypes();
        RegisterGameTypes();
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
        Physics::LoadLayers(std::string(MUDLINE_CONTENT_DIR) + "/physics/layers.json", error);
    }
    ~LevelWorld() { Statics::ResetAll(); }

    std::string error;
    World world;
    PhysicsWorld physics{world};
    SceneManager scenes{world, std::string(MUDLINE_CONTENT_DIR) + "/scenes"};
};

// A stand-in for the player's truck as the snow sees it: a body and four visual wheels.
struct Car {
    GameObject* body = nullptr;
    std::array<GameObject*, 4> wheels{};

    void Place(float x, float z) {
        body->transform()->SetPosition({x, 1.0f, z});
        const std::array<Vector3, 4> at = {Vector3(1.3f, 0.45f, 0.95f), Vector3(1.3f, 0.45f, -0.95f), Vector3(-1.3f, 0.45f, 0.95f),
                                           Vector3(-1.3f, 0.45f, -0.95f)};
        for (size_t i = 0; i < wheels.size(); ++i) wheels[i]->transform()->SetPosition(Vector3(x, 0, z) + at[i]);
    }
};

void BM_SnowUpdateInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb (Xvfb :9 & DISPLAY=:9) to measure the snow in the window");
        return;
    }
    LevelWorld level;
    World& world = level.world;
    std::string error = level.error;
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::unique_ptr<Window> window = Window::Open(540, 1170, false, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer(*window);
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    world.AddSystem(&renderer);
    GlobalVariables::levelOfGame = 6;
    if (!SceneManager::LoadScene("Level_06", LoadSceneMode::Additive, &error)) {
        state.SkipWithError(("Level_06: " + error).c_str());
        return;
    }
    world.Frame(1.0f / 60);
    auto surfaces = world.FindObjectsOfType<SnowTracks>();
    if (surfaces.empty()) {
        state.SkipWithError("Level_06 has no snow surface");
        return;
    }
    SnowTracks* snow = surfaces[0];
    // The stamps are timed by hand below, so the world does not run them itself.
    snow->SetEnabled(false);
    const Vector3 origin = snow->transform()->position();  // the surface spans X + 0..40, Z + 0..8

    Car car;
    car.body = GameObject::Create("PlayerCar");
    for (GameObject*& wheel : car.wheels) wheel = GameObject::Create("Wheel");
    snow->InitPlayer(car.wheels, car.body);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->fieldOfView = 50;

    constexpr float kSpeed = 15;  // m/s, as the truck crosses the snow at full throttle
    constexpr float kFrame = 1.0f / 60;
    constexpr int kLanes = 6;     // across the surface, so the car keeps finding fresh snow
    std::vector<double> stamps, uploads;
    float travelled = 0, fixedTime = 0;
    int lane = 0;
    for (auto _ : state) {
        travelled += kSpeed * kFrame;
        if (travelled > 36) {
            travelled = 0;
            if (++lane == kLanes) {
                lane = 0;
                std::fill(snow->heightMap->pixels().begin(), snow->heightMap->pixels().end(), uint8_t{255});
                snow->heightMap->MarkDirty();
                world.Frame(kFrame);
            }
        }
        const float x = origin.x + 2 + travelled, z = origin.z + 1.6f + lane * (4.8f / (kLanes - 1));
        car.Place(x, z);
        cameraObject->transform()->SetPosition({x - 4, 5, z - 14});
        cameraObject->transform()->LookAt({x + 3, 0.5f, z});

        // The physics steps that fall into this frame (50 per second against 60 frames).
        fixedTime += kFrame;
        const auto before = snow->heightMap->version();
        auto start = Clock::now();
        for (; fixedTime >= Time::fixedDeltaTime; fixedTime -= Time::fixedDeltaTime) snow->FixedUpdate();
        const double stamp = Since(start);
        const bool stamped = snow->heightMap->version() != before;

        start = Clock::now();
        world.Frame(kFrame);
        window->Present();
        const double changed = Since(start);
        start = Clock::now();
        world.Frame(kFrame);
        window->Present();
        const double unchanged = Since(start);

        stamps.push_back(stamp);
        if (stamped) uploads.push_back(changed - unchanged);
        state.SetIterationTime(stamp + changed);
    }
    const double stampMs = Median(stamps) * 1000, uploadMs = std::max(0.0, Median(uploads)) * 1000;
    state.counters["stamp_ms"] = stampMs;
    state.counters["upload_ms"] = uploadMs;
    state.counters["update_ms"] = stampMs + uploadMs;
    state.counters["frames_stamped"] = static_cast<double>(uploads.size());
    if (const char* shot = std::getenv("MUDLINE_BENCH_SCREENSHOT"))
        if (!renderer.SaveScreenshot(shot, error)) state.SkipWithError(error.c_str());
    world.RemoveSystem(&renderer);
}
BENCHMARK(BM_SnowUpdateInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
