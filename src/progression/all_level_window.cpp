/*
 * Opens and closes the level map window, keeping the window's animation and the map's scrolling in
 * step. Start wires both close buttons to Closed and gives the animator its manager; Opened queues
 * the animator, then enables and refreshes the map, and Closed undoes both.
 */
#include "progression/all_level_window.h"

#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "progression/all_level_content.h"
#include "ui/show_hide_window_animator.h"
#include "ui/system_windows_manager.h"

void AllLevelWindow::Describe(Fields<AllLevelWindow>& f) {
    f("windowsManager", &AllLevelWindow::windowsManager);
    f("windowsAnimator", &AllLevelWindow::windowsAnimator);
    f("allLevelContent", &AllLevelWindow::allLevelContent);
    f("closeButton", &AllLevelWindow::closeButton);
    f("additiveCloseButton", &AllLevelWindow::additiveCloseButton);
    f.Method("Opened", &AllLevelWindow::Opened);
    f.Method("Closed", &AllLevelWindow::Closed);
}

void AllLevelWindow::Start() {
    if (closeButton) closeButton->AddListener([this] { Closed(); });
    if (additiveCloseButton) additiveCloseButton->AddListener([this] { Closed(); });
    if (windowsAnimator) windowsAnimator->Initialization(windowsManager);
}

void AllLevelWindow::Opened() {
    // Returning here also leaves scrolling disabled, so the map does not react to drags while its
    // window is not shown.
    if (!windowsManager || !windowsAnimator) {
        Log::Error("AllLevelWindow-Opened-the window manager or the animator is null");
        return;
    }
    windowsManager->AddWindowsToQueue(windowsAnimator);
    if (allLevelContent) {
        allLevelContent->WindowsIsOpening();
        // Stars and the current level may have changed since the map was built.
        allLevelContent->UpdateContent();
    }
}

void AllLevelWindow::Closed() {
    if (windowsAnimator) windowsAnimator->HideWindow();
    if (allLevelContent) allLevelContent->WindowsIsClosed();
}
