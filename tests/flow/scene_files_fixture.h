#pragma once
// A small world for the scene loaders: a scene folder of its own in the temp directory holding the
// fixture scenes a test writes, the scene manager and service dispatcher beside the world, the core
// and interface types registered, and a probe that records when each fixture scene's object wakes
// and goes. Frames are 1/60 s.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/core_types.h"
#include "flow/flow_types.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/service_dispatcher.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_types.h"
#include "ui/game_ui_types.h"

// Records "<object>:Awake" and "<object>:OnDestroy" in the order they happen.
class SceneProbe : public Component {
public:
    static inline std::vector<std::string> calls;
    void Awake() override { calls.push_back(gameObject()->name + ":Awake"); }
    void OnDestroy() override { calls.push_back(gameObject()->name + ":OnDestroy"); }
};

class SceneFilesTest : public ::testing::Test {
protected:
    SceneFilesTest() {
        static int counter = 0;
        directory = std::filesystem::temp_directory_path() /
                    ("mudline-scenes-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(directory);
    }
    ~SceneFilesTest() override { std::filesystem::remove_all(directory); }

    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterFlowTypes();
            RegisterGameUiTypes();
            RegisterUiTypes();
            TypeRegistry::Register<SceneProbe>("SceneProbe");
            return true;
        }();
        (void)registered;
        SceneProbe::calls.clear();
        Launch();
    }
    void TearDown() override {
        scenes.reset();
        world.reset();
        Statics::ResetAll();
    }

    // A fresh process on the same store: a new world, its scene manager and dispatcher.
    void Launch() {
        scenes.reset();
        world.reset();
        world = std::make_unique<World>();
        world->AddSystem(&dispatcher);
        scenes = std::make_unique<SceneManager>(*world, directory.string());
        world->AddSystem(scenes.get());
    }

    void WriteScene(const std::string& name, const std::string& text) const {
        std::ofstream(directory / (name + ".json")) << text;
    }
    // A scene of one object, named like the scene, that the probe watches.
    void WriteProbeScene(const std::string& name) const {
        WriteScene(name, R"({"objects":[{"name":")" + name + R"(","components":[{"type":"SceneProbe"}]}]})");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0f / 60);
    }
    // Steps until `done` holds, at most `limit` frames; the frames it took, or -1.
    template <class Pred>
    int FramesUntil(Pred done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            world->Frame(1.0f / 60);
            if (done()) return i;
        }
        return -1;
    }

    std::filesystem::path directory;
    ServiceDispatcher dispatcher;
    std::unique_ptr<World> world;
    std::unique_ptr<SceneManager> scenes;
};
