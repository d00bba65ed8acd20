#pragma once

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;
class GameObject;
class ShopCustomizeGroups;
class ShowHideWindowAnimator;

// The garage window: shows and hides itself with its animator and switches the strips' swiping on
// while it is open. On the garage window's object in the main scene; opened by the main menu's
// garage button.
class ShopCustomizeWindow : public Component {
public:
    GameObject* windowsManager = nullptr;  // unused: this window shows itself
    ShowHideWindowAnimator* windowsAnimator = nullptr;
    ShopCustomizeGroups* shopCustomizeGroups = nullptr;
    Button* closeButton = nullptr;
    Button* addingCloseButton = nullptr;

    static void Describe(Fields<ShopCustomizeWindow>& f);

    void Start() override;

    // virtual: the menu buttons' tests stand in for the window.
    virtual void Opened();
    virtual void Closed();
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};
