#include "ui/system_windows_manager.h"

#include "platform/engine/time.h"
#include "ui/show_hide_window_animator.h"

void SystemWindowsManager::Describe(Fields<SystemWindowsManager>& f) {
    f("timeForShowWindow", &SystemWindowsManager::timeForShowWindow);
    f("cooldownTime", &SystemWindowsManager::cooldownTime);
    f("windows", &SystemWindowsManager::windows);
    f("waiting", &SystemWindowsManager::waiting);
    f("wTimer", &SystemWindowsManager::wTimer);
    f("isShowing", &SystemWindowsManager::isShowing);
    f.Method("OpenedWindowClosed", &SystemWindowsManager::OpenedWindowClosed);
}

void SystemWindowsManager::AddWindowsToQueue(ShowHideWindowAnimator* windowsAnimator) {
    windows.push_back(windowsAnimator);
}

void SystemWindowsManager::OpenedWindowClosed() {
    // A queued window's animator may end a hide when the queue is already empty (closed twice, or
    // hidden before it was shown); there is then nothing to drop, but the pause still restarts.
    if (!windows.empty()) windows.erase(windows.begin());
    isShowing = false;
    waiting = true;
    wTimer = cooldownTime;
}

void SystemWindowsManager::Start() {
    isShowing = false;
    waiting = true;
    wTimer = cooldownTime;
}

void SystemWindowsManager::Update() {
    if (isShowing) {
        // The window on screen was destroyed: it will never report its hide, so count it as closed.
        if (!windows.empty() && !windows.front()) OpenedWindowClosed();
        return;
    }
    if (waiting) {
        wTimer -= Time::deltaTime;
        if (wTimer > 0) return;
        waiting = false;
    }
    // A window destroyed while it waited in the queue can no longer be shown or tell us it closed.
    while (!windows.empty() && !windows.front()) windows.erase(windows.begin());
    if (windows.empty()) return;
    ShowHideWindowAnimator* head = windows.front().get();
    head->ShowWindow();
    isShowing = true;
}
