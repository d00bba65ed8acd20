#pragma once
// The preload scene's conductor: holds the logo for a second (seven on the very first launch, plus
// up to four while the remote configuration is still missing), then adds the main scene, fades the
// logo out and removes the preload scene, itself included. One in the preload scene; lives until
// that scene is unloaded.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/routine.h"

template <class T>
class Fields;
class CanvasGroup;

class PreloadSceneManager : public Component {
public:
    float firstStartGame = 7;
    std::string LoadSceneName = "MainSceneTest";
    Curve softInvisibleLogo = Curve::Constant(0, 1, 1);  // logo opacity by the fade's time left - 0.5
    CanvasGroup* CG = nullptr;
    float delayTime = 0;
    bool gate = true;
    float timer = 1.5f;
    int32_t connectToGAConfigIteration = 0;

    // Extra waits for the remote configuration: at most this many, of this length each.
    static constexpr int32_t kRemoteConfigWaits = 8;
    static constexpr float kRemoteConfigWaitSeconds = 0.5f;

    static void Describe(Fields<PreloadSceneManager>& f);

    void Start() override;
    void Update() override;

private:
    Routine LoadMainScene();
};
