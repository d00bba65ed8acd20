/*
 * Starts play from the pointer-down event, with no Button listener involved. PressButton hands
 * this component's fields to StartOrLoadLevel, the static step that chooses between starting in
 * place and loading a scene; the swipe control calls the same step with its own fields.
 */
#include "flow/general_button_play.h"

#include "core/global_variables.h"
#include "flow/menu_changer.h"
#include "flow/scenes_loader.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/services/haptics.h"

void GeneralButton_Play::Describe(Fields<GeneralButton_Play>& f) {
    f("loadingScene", &GeneralButton_Play::loadingScene);
    f("scenesLoader", &GeneralButton_Play::scenesLoader);
    f("menuChanger", &GeneralButton_Play::menuChanger);
    f("controllerSlide", &GeneralButton_Play::controllerSlide);
    f.Method("PressButton", &GeneralButton_Play::PressButton);
}

void GeneralButton_Play::Start() {
    if (controllerSlide) controllerSlide->SetActive(true);
}

void GeneralButton_Play::OnPointerDown(const PointerEventData&) { PressButton(); }

void GeneralButton_Play::PressButton() {
    // The haptic follows on each path, even when the loader is missing and only an error line was
    // written.
    StartOrLoadLevel(loadingScene, scenesLoader);
    Haptics::Selection();
}

void GeneralButton_Play::StartOrLoadLevel(bool loadingScene, ScenesLoader* scenesLoader) {
    // The loader is needed only when loadingScene is set; otherwise it may be null.
    if (!loadingScene)
        GlobalVariables::StartLevel();
    else if (scenesLoader)
        scenesLoader->LoadCurrentScene();
    else
        Log::Error("Component 'ScenesLoader' is null");
}
