/*
 * Loads and unloads scenes, either at once or over several frames. Both kinds of load keep one
 * order: resolve the references, mark the scene loaded, for a Single load switch the active scene
 * and unload the others, and only then activate the new objects. Asynchronous requests wait in
 * operations_; EndFrame works through them from the front within a budget per frame and reports
 * the outcome through the handle shared with the caller. The static functions act on the manager
 * in instance_.
 */
#include "platform/scene/scene_manager.h"

#include "platform/engine/log.h"
#include "platform/engine/weak.h"
#include "platform/engine/world.h"
#include "platform/scene/json_file.h"
#include "platform/scene/scene_builder.h"

// One queued request. The caller shares the handle, which can outlive the operation; builder stays
// null for an unload.
struct SceneManager::Operation {
    bool unload = false;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Additive;
    std::shared_ptr<AsyncOperation> handle = std::make_shared<AsyncOperation>();
    std::unique_ptr<SceneBuilder> builder;
    Scene* scene = nullptr;
    bool started = false;
    size_t initialRoots = 0;
};

// The manager replaced here is put back by the destructor, so nested managers must be destroyed in
// reverse order of creation.
SceneManager::SceneManager(World& world, std::string sceneDirectory)
    : previous_(instance_), world_(world), directory_(std::move(sceneDirectory)) {
    instance_ = this;
}

SceneManager::~SceneManager() {
    world_.RemoveSystem(this);
    instance_ = previous_;
}

// Maps "town/day" to town/day.json in the scene directory. A name that is empty, contains ".." or
// starts with a slash gives an empty path and an error.
std::string SceneManager::FileOf(const std::string& name, std::string& error) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        error = "scene name '" + name + "' is not a scene of the content folder";
        return {};
    }
    return instance_->directory_ + "/" + name + ".json";
}

namespace {

void UnloadAllBut(World& world, Scene* keep) {
    // Collected first, so unloading cannot change the list of scenes while it is being walked.
    std::vector<Scene*> others;
    for (const auto& scene : world.scenes())
        if (scene.get() != keep && scene.get() != world.persistentScene()) others.push_back(scene.get());
    for (Scene* scene : others) world.UnloadScene(scene);
}

Scene* Build(World& world, const std::string& name, const std::string& file, const nlohmann::json& document,
             LoadSceneMode mode, std::string* error) {
    Scene* scene = world.CreateScene(name);
    scene->path = file;
    SceneBuilder builder(file, document, scene);
    builder.SetReplacingOtherScenes(mode == LoadSceneMode::Single);
    // A load that fails leaves the scenes it would have replaced in place.
    if (!builder.ResolveReferences()) {
        Log::Error(builder.error());
        if (error) *error = builder.error();
        builder.Abandon();
        world.UnloadScene(scene);
        return nullptr;
    }
    scene->isLoaded = true;
    if (mode == LoadSceneMode::Single) {
        world.SetActiveScene(scene);
        UnloadAllBut(world, scene);
    }
    // The references are resolved already, so this only activates; in a Single load the replaced
    // scenes have been unloaded by now.
    builder.Finish();
    return scene;
}

}  // namespace

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode, std::string* error) {
    std::string message;
    std::string file = FileOf(name, message);
    nlohmann::json document;
    if (file.empty() || !JsonFile::Read(file, document, message)) {
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    }
    return Build(instance_->world_, name, file, document, mode, error);
}

Scene* SceneManager::LoadSceneFromJson(const std::string& name, const std::string& file, const nlohmann::json& document,
                                       std::string* error) {
    return Build(instance_->world_, name, file, document, LoadSceneMode::Additive, error);
}

// Only queues the request: even a bad name or an unreadable file shows up later, in the handle,
// once EndFrame gets to it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_unique<Operation>();
    op->name = name;
    op->mode = mode;
    auto handle = op->handle;
    instance_->operations_.push_back(std::move(op));
    return handle;
}

// Uses the same queue as loads, so an unload asked for after a load of that scene takes its turn
// after it.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_unique<Operation>();
    op->unload = true;
    op->name = name;
    auto handle = op->handle;
    instance_->operations_.push_back(std::move(op));
    return handle;
}

Scene* SceneManager::GetActiveScene() { return instance_->world_.activeScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded) return false;
    instance_->world_.SetActiveScene(scene);
    return true;
}

// A scene whose unload has started counts as missing, even while some of its objects still exist.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    Scene* scene = instance_->world_.GetScene(name);
    return scene && scene->isLoaded ? scene : nullptr;
}

int SceneManager::sceneCount() {
    int count = 0;
    for (const auto& scene : instance_->world_.scenes())
        if (scene->isLoaded && scene.get() != instance_->world_.persistentScene()) ++count;
    return count;
}

// Keeps the first error only: reports of A, A, B log A once and B once, and contentError stays A.
// Without a manager the error is logged but not kept.
void SceneManager::ReportContentError(const std::string& error, bool logged) {
    if (instance_) {
        std::string& first = instance_->contentError_;
        // A failure asked for again before the run ends (four wheels wanting one template) is one line.
        if (first == error) return;
        if (first.empty()) first = error;
    }
    if (!logged) Log::Error(error);
}

const std::string& SceneManager::contentError() {
    static const std::string none;
    return instance_ ? instance_->contentError_ : none;
}

bool SceneManager::StartOperation(Operation& op) {
    op.started = true;
    std::string error;
    if (op.unload) {
        op.scene = world_.GetScene(op.name);
        if (!op.scene || op.scene == world_.persistentScene()) {
            op.handle->error = "scene '" + op.name + "' is not loaded";
            return false;
        }
        // Cleared at the start, so GetSceneByName and sceneCount stop reporting the scene while
        // its objects are removed over the coming frames.
        op.scene->isLoaded = false;
        op.initialRoots = op.scene->rootObjects().size();
        return true;
    }
    std::string file = FileOf(op.name, error);
    nlohmann::json document;
    if (file.empty() || !JsonFile::Read(file, document, error)) {
        op.handle->error = error;
        return false;
    }
    op.scene = world_.CreateScene(op.name);
    op.scene->path = file;
    op.builder = std::make_unique<SceneBuilder>(file, std::move(document), op.scene);
    op.builder->SetReplacingOtherScenes(op.mode == LoadSceneMode::Single);
    if (op.builder->failed()) {
        op.handle->error = op.builder->error();
        world_.UnloadScene(op.scene);
        return false;
    }
    return true;
}

void SceneManager::Advance(Operation& op, int& budget) {
    AsyncOperation& handle = *op.handle;
    if (op.unload) {
        // Each root costs one unit of budget, however many objects lie below it. With 400 roots
        // and a budget of 200, progress is 0.45 after the first frame; a scene without roots is
        // done at once.
        while (budget > 0 && !op.scene->rootObjects().empty()) {
            world_.DestroyImmediate(op.scene->rootObjects().back());
            --budget;
        }
        size_t left = op.scene->rootObjects().size();
        handle.progress = op.initialRoots ? 0.9f * static_cast<float>(op.initialRoots - left) / op.initialRoots : 0.9f;
        if (left == 0) {
            world_.UnloadScene(op.scene);
            handle.progress = 1;
            handle.isDone = true;
        }
        return;
    }
    // A load takes the whole remaining budget even when it builds fewer objects, so the next
    // operation waits for a later frame.
    if (!op.builder->Step(budget)) {
        budget = 0;
        handle.progress = op.builder->progress();
        return;
    }
    budget = 0;
    handle.progress = 0.9f;
    // A built scene held back by allowSceneActivation returns here each frame with isDone still
    // false, and so holds up the operations queued behind it.
    if (op.builder->failed() || !handle.allowSceneActivation) {
        if (op.builder->failed()) {
            handle.error = op.builder->error();
            world_.UnloadScene(op.scene);
            handle.isDone = true;
        }
        return;
    }
    if (!op.builder->ResolveReferences()) {
        handle.error = op.builder->error();
        op.builder->Abandon();
        world_.UnloadScene(op.scene);
        handle.isDone = true;
        return;
    }
    op.scene->isLoaded = true;
    if (op.mode == LoadSceneMode::Single) {
        world_.SetActiveScene(op.scene);
        UnloadAllBut(world_, op.scene);
    }
    op.builder->Finish();
    handle.progress = 1;
    handle.isDone = true;
}

SystemSlot SceneManager::slot() const { return SystemSlot::Scenes; }

void SceneManager::EndFrame() {
    int budget = objectsPerFrame;
    // Operations run one after another, in the order they were asked for.
    while (!operations_.empty() && budget > 0) {
        Operation& op = *operations_.front();
        if (!op.started && !StartOperation(op)) op.handle->isDone = true;
        if (!op.handle->isDone) Advance(op, budget);
        if (!op.handle->isDone) break;
        if (!op.handle->error.empty()) {
            if (op.unload) Log::Error(op.handle->error);
            else ReportContentError(op.handle->error);
        }
        // The handle is copied because erasing destroys the operation. The callback runs after the
        // erase, so it can queue further operations without disturbing op or the iterator.
        auto handle = op.handle;
        operations_.erase(operations_.begin());
        if (handle->completed) handle->completed(*handle);
    }
}
