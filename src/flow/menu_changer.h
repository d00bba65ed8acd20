#pragma once
// Switches the three menu panels (main, race, final) and a set of scene objects together, opening
// only panels that are closed and closing only panels that are open. One per main scene, called by
// the race controller and the menu buttons; lives for the whole run.

#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class GameElementsWindow;

class MenuChanger : public Component {
public:
    GameElementsWindow* mainMenu = nullptr;
    GameElementsWindow* gameMenu = nullptr;
    GameElementsWindow* finalMenu = nullptr;
    std::vector<GameObject*> objects;

    static void Describe(Fields<MenuChanger>& f);

    virtual void ChangeVisionMenus(bool enabledMain, bool enabledGame, bool enabledFinal, bool enablesObjects);
};
