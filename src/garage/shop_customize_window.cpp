/*
 * Opens and closes the garage window, keeping three things in step: the open_ flag, the animator
 * and the categories' access control. Opened and Closed mirror each other, and both close buttons
 * lead to Closed. Neither checks the current state, so a repeated call runs the animator call and
 * the haptic again.
 */
#include "garage/shop_customize_window.h"

#include "audio/vibro_system.h"
#include "garage/shop_customize_groups.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "ui/show_hide_window_animator.h"

void ShopCustomizeWindow::Describe(Fields<ShopCustomizeWindow>& f) {
    f("windowsManager", &ShopCustomizeWindow::windowsManager);
    f("windowsAnimator", &ShopCustomizeWindow::windowsAnimator);
    f("shopCustomizeGroups", &ShopCustomizeWindow::shopCustomizeGroups);
    f("closeButton", &ShopCustomizeWindow::closeButton);
    f("addingCloseButton", &ShopCustomizeWindow::addingCloseButton);
    f.Method("Opened", &ShopCustomizeWindow::Opened);
    f.Method("Closed", &ShopCustomizeWindow::Closed);
    f.Method("IsOpen", &ShopCustomizeWindow::IsOpen);
}

void ShopCustomizeWindow::Start() {
    if (closeButton) closeButton->AddListener([this] { Closed(); });
    if (addingCloseButton) addingCloseButton->AddListener([this] { Closed(); });
    if (windowsAnimator) windowsAnimator->Initialization();
}

void ShopCustomizeWindow::Opened() {
    // Set first, so IsOpen already answers true to code that runs during the calls below; Closed
    // clears it first for the same reason.
    open_ = true;
    if (windowsAnimator) windowsAnimator->ShowWindow();
    if (shopCustomizeGroups) shopCustomizeGroups->WindowsIsOpening();
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}

void ShopCustomizeWindow::Closed() {
    open_ = false;
    if (windowsAnimator) windowsAnimator->HideWindow();
    if (shopCustomizeGroups) shopCustomizeGroups->WindowsIsClosed();
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}
