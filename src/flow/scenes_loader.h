#pragma once
// Chooses the level scene for the current level (the level list, the alternative list of the
// remote tuning, or the random group past the end of the list) and swaps it in beside the main
// scene behind the loading screen. One per main scene, called by the race controller and the play
// button; lives for the whole run and always knows which level or bonus scene is loaded.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/weak.h"

template <class T>
class Fields;
class LoadingSceneScreen;

class ScenesLoader : public Component {
public:
    bool useLoadingScreen = true;
    LoadingSceneScreen* loadingSceneScreen = nullptr;
    bool useScenesOfRandomGroup = false;
    std::vector<std::string> basicSceneName;  // entry i is the scene of level i + 1
    std::vector<std::string> randomSceneName;
    std::vector<std::string> basicSceneNameChangeBiom;
    std::string currentSceneName;
    int32_t previousRandomSceneID = 0;
    float timerOpenLoadingScreen = 0;
    float deltaTimerOpenLoadingScreen = 0;

    static void Describe(Fields<ScenesLoader>& f);

    void Awake() override;

    // Loads the level scene of `levelOfGame` beside what is loaded (start-up).
    virtual void LoadCurrentScene();
    // Unloads `currentSceneName`, then loads the level scene of `levelOfGame` (every return to the menu).
    virtual void LoadNextScene();
    // Stores the chosen scene in `currentSceneName` and returns it; empty, with an error line and
    // nothing changed, when there is no list to choose from.
    std::string GetSceneName();
    std::string GetCurrentSceneName() const { return currentSceneName; }
    void SetCurrentSceneName(std::string name) { currentSceneName = std::move(name); }

    // Shared with the bonus loader: the time its loading screen needs to appear, 0 without one.
    static float ScreenShowTime(const LoadingSceneScreen* screen);
    // Loads `sceneName` additively; with a screen, sets its bar once as the load starts and closes
    // it when the load is done (also when it failed: the platform logs why).
    static Routine LoadSceneSequence(std::string sceneName, Weak<LoadingSceneScreen> screen);

private:
    // The loading screen finishes appearing before any scene work begins.
    Routine WaitForScreen();
    Routine LoadCurrentSceneSequence();
    Routine LoadNextSceneSequence();
};
