#pragma once
// The level map window: queued through the window manager when the menu's map button opens it,
// hidden by either close button; scrolling runs only while it is open. Placed by the AllLevelWindow
// template in the main scene's menu canvas; lives with it.

#include "platform/engine/component.h"

template <class T>
class Fields;
class AllLevelContent;
class Button;
class ShowHideWindowAnimator;
class SystemWindowsManager;

class AllLevelWindow : public Component {
public:
    SystemWindowsManager* windowsManager = nullptr;
    ShowHideWindowAnimator* windowsAnimator = nullptr;
    AllLevelContent* allLevelContent = nullptr;
    Button* closeButton = nullptr;
    Button* additiveCloseButton = nullptr;

    static void Describe(Fields<AllLevelWindow>& f);

    virtual void Opened();
    virtual void Closed();

    void Start() override;
};
