#include "platform/app/app.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/app/command_line.h"
#include "platform/app/device_info.h"
#include "platform/app/driver.h"
#include "platform/app/picture_driver_command.h"
#include "platform/app/start_up_call.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_profile.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/screen.h"
#include "platform/engine/wall_clock.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard_driver_command.h"
#include "platform/input/pad_driver_command.h"
#include "platform/input/touch_driver_command.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_types.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/ads_driver_command.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/analytics_driver_command.h"
#include "platform/services/notifications_driver_command.h"
#include "platform/services/web_page_opener.h"
#include "platform/services/paint_brush.h"
#include "platform/services/remote_config_stand_in.h"
#include "platform/services/service_dispatcher.h"
#include "platform/services/services_types.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_backend.h"
#include "platform/ui/event_system.h"
#include "platform/ui/message_screen.h"
#include "platform/ui/on_screen_keyboard_strip.h"
#include "platform/ui/ui_queries.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace {

std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

void InstallSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking read of the driver's input returns
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Commits the settings written during a frame, as one transaction, once the frame is over.
class StoreCommit : public WorldSystem {
public:
    SystemSlot slot() const override { return SystemSlot::StoreCommit; }
    void EndFrame() override { SettingsStore::EndFrame(); }
};

// {"cmd":"profile"} answers the frame profile so far; "start": true clears it and measures from the
// next frame, "stop": true stops measuring and keeps the figures.
bool ProfileDriverCommand(const nlohmann::json& c, nlohmann::json& answer, std::string& error) {
    for (const char* flag : {"start", "stop"})
        if (c.contains(flag) && !c[flag].is_boolean()) return error = std::string("'") + flag + "' must be true or false", false;
    const bool start = c.value("start", false), stop = c.value("stop", false);
    if (start && stop) return error = "'start' and 'stop' together", false;
    if (start) {
        FrameProfile::Clear();
        FrameProfile::Enable(true);
    }
    if (stop) FrameProfile::Enable(false);
    answer = FrameProfile::Json();
    answer["measuring"] = FrameProfile::enabled();
    return true;
}

std::string ContentDirectory(const CommandLine& cl, const char* argv0) {
    if (!cl.contentDir.empty()) return cl.contentDir;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The executable's own path: a name found on PATH says nothing of where the file is.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::weakly_canonical(fs::path(argv0), ec);
    // An unpacked copy keeps content beside the executable, an installed one in share/mudline
    // beside bin/; a build uses the source tree.
    const fs::path folder = exe.parent_path();
    for (const fs::path& candidate : {folder / "content", folder.parent_path() / "share" / "mudline" / "content"})
        if (fs::exists(candidate / "scenes", ec)) return candidate.string();
    return MUDLINE_CONTENT_DIR;
}

// Lines of the driver's standard input, read on a thread of their own so a
// window stays responsive between commands. The thread may outlive the reader
// (it sits in a blocking read), so what they share is owned by both.
class LineReader {
public:
    LineReader() : shared_(std::make_shared<Shared>()) {
        std::thread([shared = shared_] {
            std::string line;
            while (std::getline(std::cin, line)) {
                std::lock_guard lock(shared->mutex);
                shared->lines.push_back(line);
            }
            std::lock_guard lock(shared->mutex);
            shared->closed = true;
        }).detach();
    }
    // A line, or false when none is waiting; `closed` once input has ended.
    bool Take(std::string& line, bool& closed) {
        std::lock_guard lock(shared_->mutex);
        closed = shared_->closed && shared_->lines.empty();
        if (shared_->lines.empty()) return false;
        line = std::move(shared_->lines.front());
        shared_->lines.pop_front();
        return true;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool closed = false;
    };
    std::shared_ptr<Shared> shared_;
};

void WireDriver(Driver& driver, Renderer* renderer) {
    DriverHooks& h = driver.hooks;
    h.pointer = [](const std::string& phase, float x, float y, std::string&) {
        PointerPhase p = phase == "down" ? PointerPhase::Down : phase == "up" ? PointerPhase::Up : PointerPhase::Move;
        InputSystem::QueuePointer(p, x, y);
        return true;
    };
    h.key = [](const std::string& key, const std::string& phase, std::string& error) {
        KeyCode code = InputSystem::KeyFromName(key);
        if (code == KeyCode::None) return error = "unknown key '" + key + "'", false;
        InputSystem::QueueKey(code, phase == "down");
        return true;
    };
    h.uiRect = [](GameObject* go, Rect& out) {
        Rect r;
        if (!UiQueries::ScreenRect(go, r)) return false;
        out = Rect{r.x, static_cast<float>(Screen::height) - r.y - r.height, r.width, r.height};
        return true;
    };
    h.targetAt = [](float x, float y) {
        return EventSystem::PressTargetAt(Vector2(x, static_cast<float>(Screen::height) - y));
    };
    h.describe.push_back([](GameObject* go, nlohmann::json& out) {
        Rect r;
        if (UiQueries::ScreenRect(go, r)) {
            out["text"] = UiQueries::TextOf(go);
            float fill = UiQueries::FillOf(go);
            if (fill >= 0) out["fill"] = fill;
            out["alpha"] = UiQueries::AlphaOf(go);
            out["interactable"] = UiQueries::InteractableOf(go);
        } else if (Camera* camera = Camera::main()) {
            Vector3 p = camera->WorldToScreenPoint(go->transform()->position());
            out["screenPoint"] = {p.x, static_cast<float>(Screen::height) - p.y, p.z};
        }
        // A picture drawn for it (a rendered product), whether or not it is on screen.
        int width = 0, height = 0;
        if (UiQueries::PictureOf(go, width, height)) out["picture"] = {width, height};
    });
    // What an object's sound sources play, so a run without a sound card can still tell what a
    // player would hear: "heard" is the level after the master volume and an advert's mute.
    h.describe.push_back([](GameObject* go, nlohmann::json& out) {
        AudioMixer* mixer = AudioMixer::Current();
        float master = mixer ? mixer->masterVolume() * AudioListener::volume.load() : 0.0f;
        nlohmann::json sources = nlohmann::json::array();
        for (const auto& component : go->components())
            if (auto* source = dynamic_cast<AudioSource*>(component.get()); source && !source->IsDestroyed()) {
                float level = source->mute ? 0.0f : std::clamp(source->volume, 0.0f, 1.0f);
                sources.push_back({{"clip", source->clip ? nlohmann::json(source->clip->name()) : nlohmann::json(nullptr)},
                                   {"playing", source->isPlaying()}, {"volume", source->volume}, {"pitch", source->pitch},
                                   {"loop", source->loop}, {"heard", source->isPlaying() ? level * master : 0.0f}});
            }
        if (!sources.empty()) out["audio"] = sources;
    });
    h.commands["events"] = AnalyticsDriverCommand;
    h.commands["ads"] = AdsDriverCommand;
    h.commands["notifications"] = NotificationsDriverCommand;
    // {"cmd":"wheel","y":STEPS} (and "x"): mouse-wheel steps, read by the game in the next frame.
    h.commands["wheel"] = [](const nlohmann::json& c, nlohmann::json& answer, std::string& error) {
        auto steps = [&](const char* axis, float& out) {
            if (!c.contains(axis)) return true;
            if (!c[axis].is_number() || std::abs(c[axis].get<double>()) > 100)
                return error = std::string("wheel: '") + axis + "' must be a number from -100 to 100", false;
            out = c[axis].get<float>();
            return true;
        };
        float x = 0, y = 0;
        if (!steps("x", x) || !steps("y", y)) return false;
        InputSystem::QueueScroll(x, y);
        answer = {{"x", x}, {"y", y}};
        return true;
    };
    h.commands["type"] = KeyboardDriverCommand;
    h.commands["pad"] = PadDriverCommand;
    h.commands["touch"] = TouchDriverCommand;
    h.commands["profile"] = ProfileDriverCommand;
    h.commands["picture"] = PictureDriverCommand;
    if (renderer)
        h.screenshot = [renderer](const std::string& file, std::string& error) { return renderer->SaveScreenshot(file, error); };
}

// How long a message that ends the run stays up when nobody closes it: a player has time to read it,
// a scripted run (driven, or a fixed number of frames) does not wait long for nobody.
constexpr float kMessageSeconds = 60;
constexpr float kScriptedMessageSeconds = 2;

// Runs frames of what is left in the world until a key, a click or a touch, the window closing, a
// signal, or the time is up; the last frame stays drawn.
void ShowUntilDismissed(World& world, Window& window, float seconds) {
    const float frame = 1.0f / 60.0f;
    for (float shown = 0; shown < seconds && !gStop; shown += frame) {
        if (!window.PumpEvents()) return;
        world.Frame(frame);
        window.Present();
        window.Pace(60);
        if (Input::anyKeyDown()) return;
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).phase == TouchPhase::Began) return;
    }
}

// The log file in the data folder, for the length of a run: warnings and errors, info lines too
// with --verbose, each run opening with its version and date.
class LogFileScope {
public:
    explicit LogFileScope(LogLevel minimum) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::create_directories(Application::persistentDataPath, ec);
        char date[64];
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S %z", &local);
        std::string header = "--- mudline " + Application::version + ", started " + date + " ---";
        std::string error;
        // A data folder that cannot be written is reported by the store, with its own exit code.
        if (!ec) Log::OpenFile((fs::path(Application::persistentDataPath) / "mudline.log").string(), header, minimum, error);
    }
    ~LogFileScope() { Log::CloseFile(); }
    LogFileScope(const LogFileScope&) = delete;
    LogFileScope& operator=(const LogFileScope&) = delete;
};

// ---- the phases of a run, in the order App::Run takes them ---------------------------------------

// What the command line answers without a game (an error, help, the version, a start-up call that
// does not parse): the exit code when the run ends here.
std::optional<int> AnswerFromCommandLine(const CommandLine& cl, StartUpCall& startUpCall) {
    if (!cl.error.empty()) {
        std::fprintf(stderr, "mudline: %s\n\n%s", cl.error.c_str(), CommandLine::Usage().c_str());
        return 1;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("mudline %s\n", Application::version.c_str());
        return 0;
    }
    if (std::string callError; !cl.call.empty() && !StartUpCall::Parse(cl.call, startUpCall, callError)) {
        std::fprintf(stderr, "mudline: %s\n\n%s", callError.c_str(), CommandLine::Usage().c_str());
        return 1;
    }
    return std::nullopt;
}

// The window, unless the run is headless: the exit code when there is no display or no window, or
// when a headless run asks for a screenshot.
std::optional<int> OpenWindow(const CommandLine& cl, std::unique_ptr<Window>& window) {
    if (!cl.headless && !Window::HasDisplay()) {
        std::fprintf(stderr, "mudline: No display found. To run without a window: mudline --headless --frames 120\n");
        return 1;
    }
    if (!cl.headless) {
        std::string error;
        window = Window::Open(cl.width, cl.height, true, error);
        if (!window) {
            std::fprintf(stderr, "mudline: cannot open a window (%s); to play without one, run with --headless\n",
                         error.c_str());
            return 1;
        }
        window->SetTitle("Mudline");
    } else if (!cl.screenshot.empty()) {
        std::fprintf(stderr, "mudline: --screenshot needs a window; leave out --headless\n");
        return 1;
    }
    return std::nullopt;
}

// The settings store in the data folder; false, the reason printed, when it cannot be opened.
bool OpenStore() {
    std::string error;
    auto backend = SqliteBackend::Open(Application::persistentDataPath, error);
    if (!backend) {
        std::fprintf(stderr, "mudline: %s\n", error.c_str());
        return false;
    }
    SettingsStore::SetBackend(std::move(backend));
    return true;
}

// Every component type a scene may name, the platform's and the game's, and the physics layers;
// false, the reason printed, when the layers do not load.
bool RegisterContentTypes(const AppSetup& setup) {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterServicesTypes();
    if (setup.registerTypes) setup.registerTypes();
    std::string error;
    if (!Physics::LoadLayers(Application::contentPath + "/physics/layers.json", error)) {
        std::fprintf(stderr, "mudline: cannot start: %s\n", error.c_str());
        return false;
    }
    return true;
}

// The World's systems for one run, each added at its slot (world.h) whatever the order here. Made
// right after the World, gone before it.
struct Systems {
    Systems(World& world, Window* window, AudioMixer& mixer)
        : physics(world), scenes(world, Application::contentPath + "/scenes") {
        world.AddSystem(&input);
        world.AddSystem(&events);
        world.AddSystem(&services);
        world.AddSystem(&physics);
        world.AddSystem(&scenes);
        SceneBuilder::SetTemplateDirectory(Application::contentPath + "/templates");
        // Only a window needs the interface drawn; headless queries lay out on demand.
        if (window) world.AddSystem(&ui);
        // Particles and dirt are only ever seen: without a window they are not worked out.
        ParticleSystem::simulate = window != nullptr;
        PaintBrush::paint = window != nullptr;
        if (window) {
            renderer = std::make_unique<Renderer>(*window);
            if (!renderer->ok()) Log::Error("Renderer: " + renderer->error());
            world.AddSystem(renderer.get());
        }
        world.AddSystem(&mixer);
        world.AddSystem(&storeCommit);
    }

    InputSystem input;
    EventSystem events;
    ServiceDispatcher services;
    PhysicsWorld physics;
    SceneManager scenes;
    UiSystem ui;
    std::unique_ptr<Renderer> renderer;
    StoreCommit storeCommit;
};

// How the stand-in services behave this run: remote configuration and adverts as the command line
// says, and nothing that waits for a person when nobody is there.
void ConfigureServices(const CommandLine& cl) {
    if (std::string error; !RemoteConfigStandIn::Configure(cl.remoteConfig, error)) Log::Error(error);
    auto& ads = AdMediationService::behaviour;
    ads.rewardedFill = cl.adRewardedFill;
    ads.interstitialFill = cl.adInterstitialFill;
    ads.next = AdMediationService::OutcomeFromName(cl.adNext).value_or(AdOutcome::Reward);
    ads.adSeconds = cl.adSeconds;
    ads.rewardAfterHidden = cl.adRewardLate;
    ads.countryCode = cl.adCountry;
    ads.consentRegion = cl.adConsentRegion;
    // Nobody is there to watch or close a headless ad, or to answer the rating prompt.
    ads.endsByItself = cl.headless;
    RatingPrompt::closesByItself = cl.headless;
    // Pages open in the desktop's browser; a headless run only logs what it would open.
    WebPageOpener::headless = cl.headless;
    Application::openUrlHandler = [](const std::string& url) { WebPageOpener::Open(url); };
}

// The start scene (--scene starts a test scene in its place) and the test scenes beside it; false
// once one fails, which is then the run's content error.
bool LoadStartScenes(const CommandLine& cl, const AppSetup& setup) {
    std::string error;
    const std::string& startScene = cl.scenes.empty() ? setup.startScene : cl.scenes.front();
    bool started = SceneManager::LoadScene(startScene, LoadSceneMode::Single, &error) != nullptr;
    for (size_t i = 1; started && i < cl.scenes.size(); ++i)
        started = SceneManager::LoadScene(cl.scenes[i], LoadSceneMode::Additive, &error) != nullptr;
    // The system keyboard's strip belongs to no scene: it lies over whatever is loaded.
    if (started) OnScreenKeyboardStrip::Create();
    // The scene manager has logged why; a window still shows it, as any content failure.
    if (!started) SceneManager::ReportContentError(error, true);
    return started;
}

// The frames of a run once its scenes are loaded: stepped by the driver's commands or by the clock,
// shown in the window when there is one, until something stops the run.
class FrameLoop {
public:
    FrameLoop(World& world, Window* window, Renderer* renderer, const CommandLine& cl, StartUpCall& startUpCall)
        : world_(world), window_(window), renderer_(renderer), cl_(cl), startUpCall_(startUpCall) {}

    // The driver's commands from standard input, one answer a line, until it quits or input ends.
    void DriveByCommands() {
        Driver driver(
            [&] {
                RunFrame();
                Present();
            },
            kHeadlessFrame);
        WireDriver(driver, renderer_);
        driver.hooks.stopping = [this] { return Stopping(); };
        auto answer = [](const std::string& text) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        };
        if (!window_) {
            std::string line;
            while (!Stopping() && !driver.quitRequested() && std::getline(std::cin, line))
                if (line.find_first_not_of(" \t\r") != std::string::npos) answer(driver.Handle(line));
            return;
        }
        LineReader reader;
        while (!Stopping() && !driver.quitRequested()) {
            std::string line;
            bool closed = false;
            if (reader.Take(line, closed)) {
                if (line.find_first_not_of(" \t\r") != std::string::npos) answer(driver.Handle(line));
                continue;
            }
            if (closed) break;
            // Between commands the game stands still but the window stays alive.
            windowOpen_ = window_->PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // --frames frames (or until quit), the screenshot after the last; the exit code, 1 when the
    // screenshot could not be written.
    int RunFrames() {
        int exitCode = 0;
        for (int frame = 0; (cl_.frames < 0 || frame < cl_.frames) && !Stopping(); ++frame) {
            RunFrame();
            bool last = cl_.frames >= 0 && frame + 1 == cl_.frames;
            std::string error;
            if (last && renderer_ && !cl_.screenshot.empty() && !renderer_->SaveScreenshot(cl_.screenshot, error)) {
                std::fprintf(stderr, "mudline: %s\n", error.c_str());
                exitCode = 1;
            }
            Present();
        }
        return exitCode;
    }

    bool windowOpen() const { return windowOpen_; }

private:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    void RunFrame() {
        // Once content the game needs has failed to load, the game stands still until the run ends.
        if (!SceneManager::contentError().empty()) return;
        startUpCall_.BeforeFrame(kHeadlessFrame);
        if (!window_) {
            world_.Frame(kHeadlessFrame);
            return;
        }
        windowOpen_ = window_->PumpEvents() && windowOpen_;
        if (window_->focusLost()) SettingsStore::Save();
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        // A driven window steps like a headless run, so scripts see the same frames.
        world_.Frame(cl_.driver ? kHeadlessFrame : dt);
    }
    void Present() {
        if (!window_) return;
        window_->Present();
        // A driven window runs its frames when the driver asks for them, as fast as they come: the
        // driver sets the pace, and a timed run measures what a frame costs rather than the wait.
        if (!cl_.driver) window_->Pace(Application::targetFrameRate > 0 ? Application::targetFrameRate : 60);
    }
    bool Stopping() const {
        return gStop || !windowOpen_ || Application::QuitRequested() || !SceneManager::contentError().empty();
    }

    World& world_;
    Window* window_;
    Renderer* renderer_;
    const CommandLine& cl_;
    StartUpCall& startUpCall_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    bool windowOpen_ = true;
};

// Content the game needs did not load: its error line is in the log already; a window shows it too,
// on a screen of its own with nothing of the game left running beneath it.
void ShowContentFailure(World& world, Systems& systems, Window& window, const CommandLine& cl,
                        const std::string& failure) {
    world.DestroyAll();
    world.RemoveSystem(&systems.scenes);
    world.RemoveSystem(&systems.services);
    MessageScreen::Show("The game cannot go on", failure, "Press any key or click to close.");
    ShowUntilDismissed(world, window, cl.driver || cl.frames >= 0 ? kScriptedMessageSeconds : kMessageSeconds);
    std::string error;
    if (systems.renderer && !cl.screenshot.empty() && !systems.renderer->SaveScreenshot(cl.screenshot, error))
        std::fprintf(stderr, "mudline: %s\n", error.c_str());
}

}  // namespace

int App::Run(int argc, const char* const* argv, const AppSetup& setup) {
    CommandLine cl = CommandLine::Parse(argc, argv);
    StartUpCall startUpCall;
    if (std::optional<int> answered = AnswerFromCommandLine(cl, startUpCall)) return *answered;

    InstallSignals();
    Log::SetEcho(true);
    Log::SetMinimumEcho(cl.verbose ? LogLevel::Info : LogLevel::Warning);
    Application::persistentDataPath = DeviceInfo::DataDirectory(cl);
    // Closed on every way out of Run, which writes out what the buffer still holds.
    LogFileScope logFile(cl.verbose ? LogLevel::Info : LogLevel::Warning);
    Random::InitState(cl.seed ? *cl.seed : static_cast<uint32_t>(std::time(nullptr)));
    WallClock::offsetSeconds = cl.clockOffset;
    DeviceInfo::Detect(cl, setup.languages);
    Application::isHeadless = cl.headless;
    Application::contentPath = ContentDirectory(cl, argv[0]);
    Log::Info("content from " + Application::contentPath);

    std::unique_ptr<Window> window;
    if (std::optional<int> failed = OpenWindow(cl, window)) return *failed;
    if (!OpenStore()) return 2;
    if (!RegisterContentTypes(setup)) {
        SettingsStore::SetBackend(nullptr);
        return 3;
    }

    int exitCode = 0;
    {
        auto mixer = cl.headless ? AudioMixer::OpenHeadless() : AudioMixer::Open();
        World world;
        Systems systems(world, window.get(), *mixer);
        ConfigureServices(cl);
        bool started = LoadStartScenes(cl, setup);
        if (!started) exitCode = 3;

        FrameLoop loop(world, window.get(), systems.renderer.get(), cl, startUpCall);
        FrameProfile::Enable(cl.profile);
        if (started && cl.driver) loop.DriveByCommands();
        else if (started) exitCode = loop.RunFrames();
        // The driver's answers own standard output; the table goes beside the log there.
        if (cl.profile) std::fputs(FrameProfile::Table().c_str(), cl.driver ? stderr : stdout);
        if (std::string failure = SceneManager::contentError(); !failure.empty()) {
            exitCode = 3;
            if (window && loop.windowOpen() && !gStop) ShowContentFailure(world, systems, *window, cl, failure);
        }
        if (exitCode == 0) exitCode = Application::ExitCode();
        world.DestroyAll();
    }
    SettingsStore::Save();
    SettingsStore::SetBackend(nullptr);
    return exitCode;
}
