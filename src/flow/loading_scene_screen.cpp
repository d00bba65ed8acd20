#include "flow/loading_scene_screen.h"

#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/image.h"
#include "ui/show_hide_window_animator.h"

namespace {

constexpr const char* kMissingAnimator = "Component 'ShowHideWindowAnimator' is null";

}  // namespace

void LoadingSceneScreen::Describe(Fields<LoadingSceneScreen>& f) {
    f("windowsAnimator", &LoadingSceneScreen::windowsAnimator);
    f("progressBar", &LoadingSceneScreen::progressBar);
    f.Method("Opened", &LoadingSceneScreen::Opened);
    f.Method("Closed", &LoadingSceneScreen::Closed);
    f.Method("SetProgress", &LoadingSceneScreen::SetProgress);
}

void LoadingSceneScreen::Start() {
    if (!windowsAnimator) {
        Log::Error(kMissingAnimator);
        return;
    }
    // A loader may open the screen in the same first frame, before this Start: blanking it then
    // would undo the first step of its show.
    if (!windowsAnimator->showWindow) windowsAnimator->Initialization();
}

void LoadingSceneScreen::Opened() {
    if (!windowsAnimator) {
        Log::Error(kMissingAnimator);
        return;
    }
    windowsAnimator->ShowWindow();
}

void LoadingSceneScreen::Closed() {
    if (!windowsAnimator) {
        Log::Error(kMissingAnimator);
        return;
    }
    windowsAnimator->HideWindow();
}

void LoadingSceneScreen::SetProgress(float progress) {
    if (progressBar) progressBar->SetFillAmount(progress);
}
