#include "platform/app/app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/app/command_line.h"
#include "platform/app/device_info.h"
#include "platform/app/driver.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_backend.h"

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
    void EndFrame() override { SettingsStore::EndFrame(); }
};

std::string ContentDirectory(const CommandLine& cl, const char* argv0) {
    if (!cl.contentDir.empty()) return cl.contentDir;
    namespace fs = std::filesystem;
    std::error_code ec;
    // An installed copy keeps content beside the executable; a build uses the source tree.
    fs::path beside = fs::weakly_canonical(fs::path(argv0), ec).parent_path() / "content";
    if (!ec && fs::exists(beside / "scenes", ec)) return beside.string();
    return MUDLINE_CONTENT_DIR;
}

}  // namespace

int App::Run(int argc, const char* const* argv, const AppSetup& setup) {
    CommandLine cl = CommandLine::Parse(argc, argv);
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

    InstallSignals();
    Log::SetEcho(true);
    Random::InitState(cl.seed ? *cl.seed : static_cast<uint32_t>(std::time(nullptr)));
    DeviceInfo::Detect(cl);
    Application::isHeadless = cl.headless;
    Application::contentPath = ContentDirectory(cl, argv[0]);
    Application::persistentDataPath = DeviceInfo::DataDirectory(cl);

    if (!cl.headless) {
        // The window arrives with the renderer; until then say how to play.
        std::fprintf(stderr, "mudline: this build has no window yet; run with --headless\n");
        return 1;
    }

    std::string error;
    auto backend = SqliteBackend::Open(Application::persistentDataPath, error);
    if (!backend) {
        std::fprintf(stderr, "mudline: %s\n", error.c_str());
        return 2;
    }
    SettingsStore::SetBackend(std::move(backend));

    if (setup.registerTypes) setup.registerTypes();
    int exitCode = 0;
    {
        World world;
        SceneManager scenes(world, Application::contentPath + "/scenes");
        SceneBuilder::SetTemplateDirectory(Application::contentPath + "/templates");
        StoreCommit storeCommit;
        world.AddSystem(&storeCommit);

        if (!SceneManager::LoadScene(setup.startScene, LoadSceneMode::Single, &error)) {
            std::fprintf(stderr, "mudline: cannot start: %s\n", error.c_str());
            SettingsStore::SetBackend(nullptr);
            return 3;
        }

        const float frameSeconds = 1.0f / 60.0f;
        auto runFrame = [&] { world.Frame(frameSeconds); };

        if (cl.driver) {
            Driver driver(runFrame, frameSeconds);
            std::string line;
            while (!gStop && !driver.quitRequested() && !Application::QuitRequested() && std::getline(std::cin, line)) {
                if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
                std::string answer = driver.Handle(line);
                std::fwrite(answer.data(), 1, answer.size(), stdout);
                std::fputc('\n', stdout);
                std::fflush(stdout);
            }
        } else {
            for (int frame = 0; (cl.frames < 0 || frame < cl.frames) && !gStop && !Application::QuitRequested(); ++frame)
                runFrame();
        }
        exitCode = Application::ExitCode();
        world.RemoveSystem(&storeCommit);
    }
    SettingsStore::Save();
    SettingsStore::SetBackend(nullptr);
    return exitCode;
}
