#pragma once
// Swaps a bonus level's track in place of the level scene, behind the same loading screen, and
// tells the level loader that the bonus scene is the one loaded now, so the next return to the menu
// unloads it. One per main scene, called by the race controller; lives for the whole run.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

template <class T>
class Fields;
class LoadingSceneScreen;
class ScenesLoader;

class BonusSceneLoader : public Component {
public:
    bool useLoadingScreen = true;
    LoadingSceneScreen* loadingSceneScreen = nullptr;
    ScenesLoader* mainSceneLoader = nullptr;
    float timerOpenLoadingScreen = 0;
    float deltaTimerOpenLoadingScreen = 0;
    std::string bonusSceneName;

    static void Describe(Fields<BonusSceneLoader>& f);

    void Awake() override;

    // "Arcade" or "DragRacing"; any other name loads the bonus scene chosen last time.
    virtual void LoadBonusScene(std::string name);

private:
    Routine LoadBonusSceneSequence();
};
