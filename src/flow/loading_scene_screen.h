#pragma once
// The loading screen shown over the menus while a level or bonus scene is swapped in: a panel that
// shows itself through its window animator and a bar filled with the load's progress. Placed in the
// main scene and reached by both scene loaders; lives for the whole run.

#include "platform/engine/component.h"

template <class T>
class Fields;
class Image;
class ShowHideWindowAnimator;

class LoadingSceneScreen : public Component {
public:
    ShowHideWindowAnimator* windowsAnimator = nullptr;
    Image* progressBar = nullptr;

    static void Describe(Fields<LoadingSceneScreen>& f);

    void Start() override;

    void Opened();
    void Closed();
    // Fill of the bar, 0..1.
    void SetProgress(float progress);
};
