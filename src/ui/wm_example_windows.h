#pragma once
// The queued-window pattern in its simplest form: a panel that queues its animator when opened and
// hides it when closed; the keys 1, 2 and 3 open the example window of that ID. Placed by the
// example window template (content/templates/ui/ExampleWindow.json); lives with its panel.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Button;
class CanvasGroup;
class ShowHideWindowAnimator;
class SystemWindowsManager;

class WM_ExampleWindows : public Component {
public:
    SystemWindowsManager* windowsManager = nullptr;
    ShowHideWindowAnimator* windowsAnimator = nullptr;
    Button* closeButton = nullptr;
    int ID = 0;
    CanvasGroup* windowGroup = nullptr;

    static void Describe(Fields<WM_ExampleWindows>& f);

    void Opened();
    void Closed();

    void Start() override;
    void Update() override;
};
