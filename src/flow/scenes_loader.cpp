/*
 * Chooses the scene for the current level and loads it beside the main one, behind a loading
 * screen if enabled. LoadCurrentScene picks the name at once, while LoadNextScene waits for the
 * screen, unloads the old scene and only then picks. Both use the same countdown and
 * currentSceneName, so a second request during a running one would disturb it.
 */
#include "flow/scenes_loader.h"

#include "core/ab_testing.h"
#include "core/global_variables.h"
#include "flow/loading_scene_screen.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/scene_manager.h"
#include "ui/show_hide_window_animator.h"

void ScenesLoader::Describe(Fields<ScenesLoader>& f) {
    f("useLoadingScreen", &ScenesLoader::useLoadingScreen);
    f("loadingSceneScreen", &ScenesLoader::loadingSceneScreen);
    f("useScenesOfRandomGroup", &ScenesLoader::useScenesOfRandomGroup);
    f("basicSceneName", &ScenesLoader::basicSceneName);
    f("randomSceneName", &ScenesLoader::randomSceneName);
    f("basicSceneNameChangeBiom", &ScenesLoader::basicSceneNameChangeBiom);
    f("currentSceneName", &ScenesLoader::currentSceneName);
    f("previousRandomSceneID", &ScenesLoader::previousRandomSceneID);
    f("timerOpenLoadingScreen", &ScenesLoader::timerOpenLoadingScreen);
    f("deltaTimerOpenLoadingScreen", &ScenesLoader::deltaTimerOpenLoadingScreen);
    f.Method("LoadCurrentScene", &ScenesLoader::LoadCurrentScene);
    f.Method("LoadNextScene", &ScenesLoader::LoadNextScene);
    f.Method("GetSceneName", &ScenesLoader::GetSceneName);
    f.Method("GetCurrentSceneName", &ScenesLoader::GetCurrentSceneName);
    f.Method("SetCurrentSceneName", &ScenesLoader::SetCurrentSceneName);
}

void ScenesLoader::Awake() {
    // Taken at wake rather than at start: the race controller asks for the first level from its own
    // Start, which may run before this component's.
    if (useLoadingScreen) timerOpenLoadingScreen = ScreenShowTime(loadingSceneScreen);
}

// Without a screen or its animator the time is 0, so loading does not wait.
float ScenesLoader::ScreenShowTime(const LoadingSceneScreen* screen) {
    return screen && screen->windowsAnimator ? screen->windowsAnimator->timeForShowWindow : 0;
}

// More than a getter: it stores its choice in currentSceneName, and past the fixed list each call
// may draw a different random scene.
std::string ScenesLoader::GetSceneName() {
    const std::vector<std::string>& list = ABTesting::lightLevel == "A" ? basicSceneNameChangeBiom : basicSceneName;
    // Levels count from 1; a record not loaded yet reads 0 and takes the first level's scene.
    const int index = GlobalVariables::levelOfGame > 0 ? GlobalVariables::levelOfGame - 1 : 0;
    // With five names, levels 1 to 5 take entries 0 to 4; level 6 gives index 5 and falls through
    // to the random group or the last name.
    if (index < static_cast<int>(list.size())) {
        currentSceneName = list[index];
        return currentSceneName;
    }
    if (useScenesOfRandomGroup && !randomSceneName.empty()) {
        const int count = static_cast<int>(randomSceneName.size());
        int pick = 0;
        // One name cannot differ from the previous pick; it is then the only choice.
        if (count > 1) {
            // Draws again until the pick differs from the previous one, so a scene does not come
            // twice in a row; with two names they simply alternate.
            do pick = Random::Range(0, count);
            while (pick == previousRandomSceneID);
        }
        previousRandomSceneID = pick;
        currentSceneName = randomSceneName[pick];
        return currentSceneName;
    }
    // Guards the back() below, which is undefined on an empty vector. The empty result tells both
    // load paths to stop, and currentSceneName keeps its old value.
    if (list.empty()) {
        Log::Error("ScenesLoader-GetSceneName-Scene list is empty");
        return {};
    }
    // With no random group to use, levels past the end of the list repeat its last scene.
    currentSceneName = list.back();
    return currentSceneName;
}

void ScenesLoader::LoadCurrentScene() {
    // Called for the name it stores, which the sequence reads later. Stopping here, before the
    // screen opens, leaves nothing to close.
    if (GetSceneName().empty()) return;
    if (useLoadingScreen) {
        // Rearmed for each load, because WaitForScreen counts this field down to 0 or below.
        deltaTimerOpenLoadingScreen = timerOpenLoadingScreen;
        if (loadingSceneScreen) loadingSceneScreen->Opened();
    }
    StartRoutine(LoadCurrentSceneSequence());
}

void ScenesLoader::LoadNextScene() {
    if (useLoadingScreen) {
        deltaTimerOpenLoadingScreen = timerOpenLoadingScreen;
        if (loadingSceneScreen) loadingSceneScreen->Opened();
    }
    // The next name is not chosen yet, since the sequence still needs the current one for
    // unloading.
    StartRoutine(LoadNextSceneSequence());
}

Routine ScenesLoader::WaitForScreen() {
    // Holds the scene swap back until the screen has had its show time. At 0.1 seconds a frame,
    // 0.25 takes three frames; a countdown already at 0 ends without waiting.
    while (deltaTimerOpenLoadingScreen > 0) {
        deltaTimerOpenLoadingScreen -= Time::deltaTime;
        co_await Wait::Frames(1);
    }
}

Routine ScenesLoader::LoadCurrentSceneSequence() {
    co_await WaitForScreen();
    co_await LoadSceneSequence(currentSceneName, useLoadingScreen ? loadingSceneScreen : nullptr);
}

Routine ScenesLoader::LoadNextSceneSequence() {
    co_await WaitForScreen();
    // Has to come before GetSceneName, which overwrites the name of the scene to remove.
    std::shared_ptr<AsyncOperation> unload = SceneManager::UnloadSceneAsync(currentSceneName);
    while (!unload->isDone) co_await Wait::Frames(1);
    if (GetSceneName().empty()) {
        // LoadNextScene has already opened the screen, and with no scene to load nothing else here
        // would close it.
        if (useLoadingScreen && loadingSceneScreen) loadingSceneScreen->Closed();
        co_return;
    }
    co_await LoadSceneSequence(currentSceneName, useLoadingScreen ? loadingSceneScreen : nullptr);
}

// The name is passed by value, so the routine owns its copy across the waits even if
// currentSceneName changes.
Routine ScenesLoader::LoadSceneSequence(std::string sceneName, Weak<LoadingSceneScreen> screen) {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
    if (screen) screen->SetProgress(load->progress);
    while (!load->isDone) co_await Wait::Frames(1);
    // Tested again because the screen may have gone while the load ran; closing waits for isDone,
    // so the screen covers the whole load.
    if (screen) screen->Closed();
}
