/*
 * Runs the preload scene from logo to main menu. Start chooses the delay, Update counts it down
 * and extends it while ABTesting::init is false, and gate then lets LoadMainScene begin. That
 * routine adds the main scene, makes it active, fades the logo and unloads the scene it started
 * from.
 */
#include "flow/preload_scene_manager.h"

#include <memory>

#include "core/ab_testing.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_group.h"

void PreloadSceneManager::Describe(Fields<PreloadSceneManager>& f) {
    f("firstStartGame", &PreloadSceneManager::firstStartGame);
    f("LoadSceneName", &PreloadSceneManager::LoadSceneName);
    f("softInvisibleLogo", &PreloadSceneManager::softInvisibleLogo);
    f("CG", &PreloadSceneManager::CG);
    f("delayTime", &PreloadSceneManager::delayTime);
    f("gate", &PreloadSceneManager::gate);
    f("timer", &PreloadSceneManager::timer);
    f("connectToGAConfigIteration", &PreloadSceneManager::connectToGAConfigIteration);
}

void PreloadSceneManager::Start() {
    delayTime = 1;
    // The stored flag limits the longer firstStartGame delay to one launch; later ones keep the 1
    // second set above.
    if (SettingsStore::GetInt("SetGreetingDelay") != 1) {
        delayTime = firstStartGame;
        SettingsStore::SetInt("SetGreetingDelay", 1);
    }
}

void PreloadSceneManager::Update() {
    delayTime -= Time::deltaTime;
    if (delayTime <= 0 && !ABTesting::init && connectToGAConfigIteration < kRemoteConfigWaits) {
        ++connectToGAConfigIteration;
        // Added, not assigned, so overshoot is kept: -0.02 becomes 0.48, and eight waits add 4
        // seconds in total.
        delayTime += kRemoteConfigWaitSeconds;
        // After a long frame delayTime may still be 0 or less; returning here stops the load from
        // starting before the configuration is checked again.
        return;
    }
    if (delayTime <= 0 && gate) {
        // Update keeps running with delayTime spent while the routine works, so without this each
        // frame would start another load.
        gate = false;
        StartRoutine(LoadMainScene());
    }
}

Routine PreloadSceneManager::LoadMainScene() {
    Scene* preload = SceneManager::GetActiveScene();
    // Copied now, because the active scene changes before the unload below needs the name.
    const std::string preloadName = preload ? preload->name : std::string();
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(LoadSceneName, LoadSceneMode::Additive);
    while (!load->isDone) co_await Wait::Frames(1);
    // Objects made at run time belong to the main scene, not to whichever scene loaded last (a
    // level scene, unloaded at the next return to the menu) once the preload scene is gone.
    SceneManager::SetActiveScene(SceneManager::GetSceneByName(LoadSceneName));

    // From a timer of 1.5 the curve is read backwards, from just under 1 down to about -0.5.
    while (timer > 0) {
        timer -= Time::deltaTime;
        if (CG) CG->alpha = softInvisibleLogo.Evaluate(timer - 0.5f);
        co_await Wait::Frames(1);
    }
    SceneManager::UnloadSceneAsync(preloadName);
}
