#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/world_system.h"

class Scene;
class SceneBuilder;
class World;

enum class LoadSceneMode { Single, Additive };

// A scene load or unload in progress: progress runs 0..0.9 while loading and is
// 1 when done; with allowSceneActivation false a finished load waits at 0.9.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string error;  // set when the load failed; isDone is then true
    std::function<void(AsyncOperation&)> completed;
};

// Loads and unloads named scenes from content/scenes, additively and spread over
// frames. One per World: the app (or a test) creates it beside the World and adds
// it as a system, and the static operations act on that one. Work happens at the
// end of each frame, so a new scene's Awake/OnEnable run then and its Starts in the next frame.
class SceneManager : public WorldSystem {
public:
    explicit SceneManager(World& world, std::string sceneDirectory = {});
    ~SceneManager() override;

    static SceneManager* Instance() { return instance_; }

    // Loads at once (start-up, tests). Null and an error line when it fails.
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single, std::string* error = nullptr);
    // Loads from a document instead of a file (tests, generated levels).
    static Scene* LoadSceneFromJson(const std::string& name, const std::string& file, const nlohmann::json& document,
                                    std::string* error = nullptr);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();

    // The first content the game asked for that failed to load: a scene loaded asynchronously (whoever
    // started it only waits for it to be done) or a template instantiated at run time. Logged as one
    // error line when it comes; the app ends the run on it. Empty while everything loaded.
    // logged: the line is in the log already (a load done at once logs its own failure).
    static void ReportContentError(const std::string& error, bool logged = false);
    static const std::string& contentError();

    // Objects built (or destroyed) per frame by asynchronous work.
    static inline int objectsPerFrame = 200;

    const std::string& sceneDirectory() const { return directory_; }
    bool busy() const { return !operations_.empty(); }

    SystemSlot slot() const override;
    void EndFrame() override;

private:
    struct Operation;
    bool StartOperation(Operation& op);
    void Advance(Operation& op, int& budget);
    static std::string FileOf(const std::string& name, std::string& error);

    static inline SceneManager* instance_ = nullptr;
    SceneManager* previous_ = nullptr;
    World& world_;
    std::string directory_;
    std::vector<std::unique_ptr<Operation>> operations_;
    std::string contentError_;
};
