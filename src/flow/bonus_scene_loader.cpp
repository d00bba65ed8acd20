/*
 * Replaces the loaded level with a bonus scene in two stages. LoadBonusScene settles the scene
 * name and checks the references at once, so a bad call stops before the screen opens; the routine
 * it starts then waits for the loading screen, unloads the old scene, records the new name and
 * loads the bonus scene.
 */
#include "flow/bonus_scene_loader.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "flow/loading_scene_screen.h"
#include "flow/scenes_loader.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/scene_manager.h"

namespace {

// The bonus scene of each bonus-level name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kBonusScenes = {{
    {"Arcade", "BonusLevel_01"},
    {"DragRacing", "BonusLevel_02"},
}};

}  // namespace

void BonusSceneLoader::Describe(Fields<BonusSceneLoader>& f) {
    f("useLoadingScreen", &BonusSceneLoader::useLoadingScreen);
    f("loadingSceneScreen", &BonusSceneLoader::loadingSceneScreen);
    f("mainSceneLoader", &BonusSceneLoader::mainSceneLoader);
    f("timerOpenLoadingScreen", &BonusSceneLoader::timerOpenLoadingScreen);
    f("deltaTimerOpenLoadingScreen", &BonusSceneLoader::deltaTimerOpenLoadingScreen);
    f("bonusSceneName", &BonusSceneLoader::bonusSceneName);
    f.Method("LoadBonusScene", &BonusSceneLoader::LoadBonusScene);
}

void BonusSceneLoader::Awake() {
    // At wake, like the level loader, so a call from another component's Start finds it set.
    if (useLoadingScreen) timerOpenLoadingScreen = ScenesLoader::ScreenShowTime(loadingSceneScreen);
}

void BonusSceneLoader::LoadBonusScene(std::string name) {
    for (const auto& [bonusName, scene] : kBonusScenes)
        if (name == bonusName) bonusSceneName = scene;
    // Checked before the loading screen opens, as a return after that would leave the screen up
    // with no load behind it.
    if (!mainSceneLoader) {
        Log::Error("Component 'ScenesLoader' is null");
        return;
    }
    if (bonusSceneName.empty()) {
        Log::Error("BonusSceneLoader-LoadBonusScene-Bonus level name is not standart");
        return;
    }
    if (useLoadingScreen) {
        // The wait counts down in a copy, so the full show time is kept for the next load.
        deltaTimerOpenLoadingScreen = timerOpenLoadingScreen;
        if (loadingSceneScreen) loadingSceneScreen->Opened();
    }
    StartRoutine(LoadBonusSceneSequence());
}

Routine BonusSceneLoader::LoadBonusSceneSequence() {
    while (deltaTimerOpenLoadingScreen > 0) {
        deltaTimerOpenLoadingScreen -= Time::deltaTime;
        co_await Wait::Frames(1);
    }
    if (mainSceneLoader) {
        // The unload takes the level loader's current name, so it must come before that name is
        // overwritten below.
        std::shared_ptr<AsyncOperation> unload = SceneManager::UnloadSceneAsync(mainSceneLoader->GetCurrentSceneName());
        while (!unload->isDone) co_await Wait::Frames(1);
        if (mainSceneLoader) mainSceneLoader->SetCurrentSceneName(bonusSceneName);
    }
    // A null screen goes along when no loading screen is used, matching the skipped wait.
    co_await ScenesLoader::LoadSceneSequence(bonusSceneName, useLoadingScreen ? loadingSceneScreen : nullptr);
}
