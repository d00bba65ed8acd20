/*
 * Applies one requested visibility to each of three panels and a list of objects. Panels go
 * through Switch, which acts only on a change of state, while objects are set directly.
 */
#include "flow/menu_changer.h"

#include "flow/game_elements_window.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"

namespace {

// A missing panel is logged and skipped, so the remaining panels and objects are still switched.
void Switch(GameElementsWindow* panel, bool enabled) {
    if (!panel) {
        Log::Error("Component 'GameElementsWindow' is null");
        return;
    }
    if (enabled && panel->IsClosed()) panel->Opened(0);
    else if (!enabled && panel->IsOpened()) panel->Closed();
}

}  // namespace

void MenuChanger::Describe(Fields<MenuChanger>& f) {
    f("mainMenu", &MenuChanger::mainMenu);
    f("gameMenu", &MenuChanger::gameMenu);
    f("finalMenu", &MenuChanger::finalMenu);
    f("objects", &MenuChanger::objects);
    f.Method("ChangeVisionMenus", &MenuChanger::ChangeVisionMenus);
}

void MenuChanger::ChangeVisionMenus(bool enabledMain, bool enabledGame, bool enabledFinal, bool enablesObjects) {
    Switch(mainMenu, enabledMain);
    Switch(gameMenu, enabledGame);
    Switch(finalMenu, enabledFinal);
    // Empty slots in the list are passed over without an error line.
    for (GameObject* object : objects)
        if (object) object->SetActive(enablesObjects);
}
