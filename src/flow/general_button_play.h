#pragma once
// The play button of the main menu: starts the level (or loads its scene first) the moment the
// finger goes down on it, not on release. Lives on the button's object in the main menu for the
// whole run and shows the swipe control beside it when it starts.

#include "platform/engine/component.h"
#include "platform/ui/pointer_handlers.h"

template <class T>
class Fields;
class GameObject;
class MenuChanger;
class ScenesLoader;

class GeneralButton_Play : public Component, public IPointerDownHandler {
public:
    bool loadingScene = false;
    ScenesLoader* scenesLoader = nullptr;
    MenuChanger* menuChanger = nullptr;
    GameObject* controllerSlide = nullptr;

    static void Describe(Fields<GeneralButton_Play>& f);

    void Start() override;
    void OnPointerDown(const PointerEventData& data) override;

    // Loads the current level's scene or starts the level in place, then a selection haptic.
    void PressButton();

    // What the play and swipe controls share: LoadCurrentScene when `loadingScene`, else StartLevel.
    // `who` names the caller in the error line when the scene loader is missing.
    static void StartOrLoadLevel(bool loadingScene, ScenesLoader* scenesLoader);
};
