// Heap allocations during a race's fixed steps, counted by a hook in place of the global operator
// new: the real game in this process, level 5 with its opponent, started from the main menu as the
// scenario tests start it and driven at full throttle. Once both cars are under way the hook counts
// every allocation made inside a fixed step (FixedUpdate of all, the physics step and its callbacks)
// over the measured steps; any at all fails the benchmark. MUDLINE_ALLOC_TRACE=N prints the call
// stacks of the first N counted allocations to standard error, to find where they come from.
#include <benchmark/benchmark.h>
#include <LinearMath/btAlignedAllocator.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "flow/scenes_loader.h"
#include "game_types.h"
#include "opponent/bot_controller.h"
#include "platform/app/command_line.h"
#include "platform/app/device_info.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/screen.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/engine/world_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/paint_brush.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/remote_config_stand_in.h"
#include "platform/services/service_dispatcher.h"
#include "platform/services/services_types.h"
#include "platform/services/web_page_opener.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_types.h"
#include "core/global_variables.h"
#include "vehicle/player_controller.h"

// ---- the hook ---------------------------------------------------------------------------------

namespace {

std::atomic<bool> gArmed{false};
std::atomic<long> gInFixedSteps{0};
std::atomic<long> gInPhysicsStep{0};
std::atomic<bool> gInPhysics{false};
std::atomic<long> gInBullet{0};
long gTraceLeft = 0;
thread_local bool gTracing = false;

void Note(bool bullet = false) {
    if (!gArmed.load(std::memory_order_relaxed) || !Time::inFixedTimeStep || gTracing) return;
    (bullet ? gInBullet : gInFixedSteps).fetch_add(1, std::memory_order_relaxed);
    if (!bullet && gInPhysics.load(std::memory_order_relaxed)) gInPhysicsStep.fetch_add(1, std::memory_order_relaxed);
    if (gTraceLeft > 0) {
        --gTraceLeft;
        gTracing = true;
        void* frames[24];
        int n = backtrace(frames, 24);
        std::fprintf(stderr, "--- allocation in a fixed step%s\n", gInPhysics ? " (physics step)" : "");
        backtrace_symbols_fd(frames, n, 2);
        gTracing = false;
    }
}

void* Allocate(std::size_t size) {
    Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note();
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Bullet allocates through its own functions, for the pairs and contact algorithms of level pieces a
// car meets for the first time: counted apart, and shown.
static void* BulletAllocate(size_t size, int align) {
    Note(true);
    std::size_t a = static_cast<std::size_t>(std::max(align, 16));
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
static void BulletFree(void* p) { std::free(p); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// ---- the game ---------------------------------------------------------------------------------

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMeasuredFrames = 600;  // ten simulated seconds, 500 fixed steps
const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

// The physics world, flagged while it steps so its share of the allocations shows apart.
class FlaggedPhysics : public WorldSystem {
public:
    explicit FlaggedPhysics(World& world) : physics(world) {}
    SystemSlot slot() const override { return SystemSlot::Physics; }
    void FixedStep(float dt) override {
        gInPhysics = true;
        physics.FixedStep(dt);
        gInPhysics = false;
    }
    PhysicsWorld physics;
};

class StoreCommit : public WorldSystem {
public:
    SystemSlot slot() const override { return SystemSlot::StoreCommit; }
    void EndFrame() override { SettingsStore::EndFrame(); }
};

// The headless game's systems, as the app makes them for a run without a window.
struct Game {
    Game() : physics(world), scenes(world, Application::contentPath + "/scenes"), mixer(AudioMixer::OpenHeadless()) {
        world.AddSystem(&input);
        world.AddSystem(&events);
        world.AddSystem(&services);
        world.AddSystem(&physics);
        world.AddSystem(&scenes);
        world.AddSystem(mixer.get());
        world.AddSystem(&storeCommit);
        SceneBuilder::SetTemplateDirectory(Application::contentPath + "/templates");
    }
    ~Game() { world.DestroyAll(); }

    bool FramesUntil(int frames, auto&& done) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.Frame(kFrame);
        }
        return done();
    }

    World world;
    InputSystem input;
    EventSystem events;
    ServiceDispatcher services;
    FlaggedPhysics physics;
    SceneManager scenes;
    std::unique_ptr<AudioMixer> mixer;
    StoreCommit storeCommit;
};

float Alpha(const char* path) {
    GameObject* go = GameObject::Find(path);
    CanvasGroup* group = go ? go->GetComponent<CanvasGroup>() : nullptr;
    return group ? group->alpha : -1;
}

bool OnLevel(const char* scene) {
    auto* loader = World::Current()->FindObjectOfType<ScenesLoader>();
    return loader && loader->currentSceneName == scene && Alpha(kMainMenu) == 1 && Alpha("LoadingScreen") == 0;
}

// What a headless run sets before its first frame; class-level state, so again after every reset.
void ConfigureRun() {
    Statics::ResetAll();
    Random::InitState(7);
    std::string error;
    Physics::LoadLayers(Application::contentPath + "/physics/layers.json", error);
    RemoteConfigStandIn::Configure("on", error);
    AdMediationService::behaviour.endsByItself = true;
    RatingPrompt::closesByItself = true;
    WebPageOpener::headless = true;
    ParticleSystem::simulate = false;
    PaintBrush::paint = false;
}

void SetUpOnce() {
    static bool done = [] {
        Log::SetEcho(false);
        Application::contentPath = MUDLINE_CONTENT_DIR;
        Application::isHeadless = true;
        Application::persistentDataPath = (std::filesystem::temp_directory_path() / "mudline-alloc-bench").string();
        const char* argv[] = {"mudline", "--headless", "--language", "en"};
        DeviceInfo::Detect(CommandLine::Parse(4, argv));
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterAudioTypes();
        RegisterServicesTypes();
        RegisterGameTypes();
        btAlignedAllocSetCustomAligned(BulletAllocate, BulletFree);
        if (const char* trace = std::getenv("MUDLINE_ALLOC_TRACE")) gTraceLeft = std::atol(trace);
        return true;
    }();
    (void)done;
}

void BM_AllocationsInLevelFiveFixedSteps(benchmark::State& state) {
    SetUpOnce();
    for (auto _ : state) {
        SettingsStore::UseMemoryBackend();
        std::string error;
        {
            // A first launch writes the progress record; the level is then stored, as a player who
            // has come this far has it, and the game starts again on it.
            ConfigureRun();
            Game first;
            if (!SceneManager::LoadScene("Preload", LoadSceneMode::Single, &error) ||
                !first.FramesUntil(60 * 60, [] { return OnLevel("Level_01"); })) {
                state.SkipWithError(("no main menu at the first launch " + error).c_str());
                break;
            }
            SettingsStore::SetInt("LevelOfGame", 5);
            // The car event's window, which opens by itself past level 2, counts as shown.
            SettingsStore::SetInt("FirstShowHougqiEvent", 2);
            first.world.Frame(kFrame);
        }
        ConfigureRun();
        Game game;
        if (!SceneManager::LoadScene("Preload", LoadSceneMode::Single, &error) ||
            !game.FramesUntil(60 * 60, [] { return OnLevel("Level_05"); })) {
            state.SkipWithError(("no main menu with level 5 " + error).c_str());
            break;
        }
        GlobalVariables::StartLevel();
        game.FramesUntil(60, [] { return false; });
        // The player's finger holds the slide at full throttle, as the race benchmarks do.
        InputSystem::QueuePointer(PointerPhase::Down, 270, 800);
        game.FramesUntil(2, [] { return false; });
        InputSystem::QueuePointer(PointerPhase::Move, 270, 800 - Screen::dpi * 1.2f);
        auto* player = game.world.FindObjectOfType<PlayerController>();
        auto* bot = game.world.FindObjectOfType<BotController>();
        Rigidbody* playerBody = player ? player->GetComponent<Rigidbody>() : nullptr;
        Rigidbody* botBody = bot ? bot->GetComponent<Rigidbody>() : nullptr;
        if (!playerBody || !botBody) {
            state.SkipWithError("level 5 has not both cars");
            break;
        }
        // Both cars under way, past the opponent's search and the countdown: the race's one-off work
        // (first contacts, first triggers) is done.
        if (!game.FramesUntil(60 * 15, [&] { return playerBody->position().x > 5 && botBody->position().x > 5; })) {
            state.SkipWithError("the race on level 5 did not start with both cars");
            break;
        }
        const float playerFrom = playerBody->position().x, botFrom = botBody->position().x;
        gInFixedSteps = gInPhysicsStep = gInBullet = 0;
        const int stepsFrom = Time::frameCount;
        gArmed = true;
        game.FramesUntil(kMeasuredFrames, [] { return GlobalVariables::endLevel; });
        gArmed = false;
        const int frames = Time::frameCount - stepsFrom;
        state.counters["frames"] = frames;
        state.counters["allocations"] = static_cast<double>(gInFixedSteps.load());
        state.counters["in_physics_step"] = static_cast<double>(gInPhysicsStep.load());
        state.counters["bullet_allocations"] = static_cast<double>(gInBullet.load());
        state.counters["player_moved_m"] = playerBody->position().x - playerFrom;
        state.counters["opponent_moved_m"] = botBody->position().x - botFrom;
        if (playerBody->position().x - playerFrom < 20 || botBody->position().x - botFrom < 20) {
            state.SkipWithError(("a car did not drive during the measured steps: " + std::to_string(playerBody->position().x - playerFrom) +
                                 " m and " + std::to_string(botBody->position().x - botFrom) + " m in " + std::to_string(frames) + " frames")
                                    .c_str());
            break;
        }
        if (gInFixedSteps > 0) {
            state.SkipWithError(("heap allocations during the race's fixed steps: " + std::to_string(gInFixedSteps.load()) +
                                 " (" + std::to_string(gInPhysicsStep.load()) + " in the physics step; Bullet's own: " +
                                 std::to_string(gInBullet.load()) + ")")
                                    .c_str());
            break;
        }
    }
}
BENCHMARK(BM_AllocationsInLevelFiveFixedSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
