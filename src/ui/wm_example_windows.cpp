#include "ui/wm_example_windows.h"

#include "platform/engine/log.h"
#include "platform/engine/weak.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "ui/show_hide_window_animator.h"
#include "ui/system_windows_manager.h"

namespace {

// The key that opens the example window of each ID, by ID - 1.
constexpr KeyCode kOpenKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};

}  // namespace

void WM_ExampleWindows::Describe(Fields<WM_ExampleWindows>& f) {
    f("windowsManager", &WM_ExampleWindows::windowsManager);
    f("windowsAnimator", &WM_ExampleWindows::windowsAnimator);
    f("closeButton", &WM_ExampleWindows::closeButton);
    f("ID", &WM_ExampleWindows::ID);
    f("windowGroup", &WM_ExampleWindows::windowGroup);
    f.Method("Opened", &WM_ExampleWindows::Opened);
    f.Method("Closed", &WM_ExampleWindows::Closed);
}

void WM_ExampleWindows::Start() {
    if (!windowGroup) windowGroup = GetComponent<CanvasGroup>();
    if (windowGroup) {
        windowGroup->alpha = 0;
        windowGroup->interactable = false;
        windowGroup->blocksRaycasts = false;
    }
    // A template cannot name the scene's manager; the scene's one queue serves when none is set.
    if (!windowsManager) windowsManager = World::Current()->FindObjectOfType<SystemWindowsManager>();
    if (!windowsAnimator) windowsAnimator = GetComponent<ShowHideWindowAnimator>();
    if (!windowsAnimator) {
        Log::Error("Component 'ShowHideWindowAnimator' is null");
        return;
    }
    if (closeButton) {
        Weak<ShowHideWindowAnimator> animator = windowsAnimator;
        closeButton->AddListener([animator] {
            if (animator) animator->HideWindow();
        });
    }
    windowsAnimator->Initialization(windowsManager);
}

void WM_ExampleWindows::Opened() {
    if (!windowsManager) {
        Log::Error("Component 'SystemWindowsManager' is null");
        return;
    }
    if (windowsAnimator) windowsManager->AddWindowsToQueue(windowsAnimator);
}

void WM_ExampleWindows::Closed() {
    if (windowsAnimator) windowsAnimator->HideWindow();
}

void WM_ExampleWindows::Update() {
    // Each example window answers its own key, so one press queues one window once.
    for (int id = 1; id <= 3; ++id)
        if (ID == id && Input::GetKeyDown(kOpenKeys[id - 1])) Opened();
}
