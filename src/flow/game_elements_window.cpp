#include "flow/game_elements_window.h"

#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "ui/show_hide_window_animator.h"
#include "ui/system_windows_manager.h"

void GameElementsWindow::Describe(Fields<GameElementsWindow>& f) {
    f("windowsManager", &GameElementsWindow::windowsManager);
    f("windowsAnimator", &GameElementsWindow::windowsAnimator);
    f("opened", &GameElementsWindow::opened);
    f("closed", &GameElementsWindow::closed);
    f.Method("Opened", &GameElementsWindow::Opened);
    f.Method("Closed", &GameElementsWindow::Closed);
    f.Method("IsOpened", &GameElementsWindow::IsOpened);
    f.Method("IsClosed", &GameElementsWindow::IsClosed);
}

void GameElementsWindow::Start() {
    if (!windowsAnimator) {
        Log::Error("Component 'ShowHideWindowAnimator' is null");
        return;
    }
    windowsAnimator->Initialization(windowsManager);
    // The race controller switches the menus from its own Start, which may come first: a panel it
    // already opened must not forget that here, or it could never be closed again.
    if (!opened) closed = true;
}

void GameElementsWindow::Opened(float delay) {
    opened = true;
    closed = false;
    if (IsRoutineRunning(pendingOpen_)) StopRoutine(pendingOpen_);
    pendingOpen_ = {};
    if (delay > 0) pendingOpen_ = StartRoutine(QueueAfter(delay));
    else Queue();
}

void GameElementsWindow::Closed() {
    // A panel closed before its delay ran out must not turn up afterwards.
    if (IsRoutineRunning(pendingOpen_)) StopRoutine(pendingOpen_);
    pendingOpen_ = {};
    if (windowsAnimator) windowsAnimator->HideWindow();
    else Log::Error("Component 'ShowHideWindowAnimator' is null");
    opened = false;
    closed = true;
}

Routine GameElementsWindow::QueueAfter(float delay) {
    co_await Wait::Seconds(delay);
    Queue();
}

void GameElementsWindow::Queue() {
    if (!windowsManager) {
        Log::Error("Component 'SystemWindowsManager' is null");
        return;
    }
    if (windowsAnimator) windowsManager->AddWindowsToQueue(windowsAnimator);
}
