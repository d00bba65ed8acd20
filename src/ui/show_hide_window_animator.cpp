/*
 * Plays a window's show and hide as routines over one progress value, dTimer, which climbs from 0
 * to 1 on a show and falls from 1 to 0 on a hide. Each frame turns it into an opacity and a
 * sampling point for the curves. ShowWindow and HideWindow stop whatever is running, reset the
 * progress and start their routine. The finish methods then settle the end state, and a finished
 * hide reports to the manager if there is one.
 */
#include "ui/show_hide_window_animator.h"

#include <cmath>

#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"
#include "ui/system_windows_manager.h"

void ShowHideWindowAnimator::Describe(Fields<ShowHideWindowAnimator>& f) {
    f("windowGroup", &ShowHideWindowAnimator::windowGroup);
    f("windowsRoot", &ShowHideWindowAnimator::windowsRoot);
    f("timeForShowWindow", &ShowHideWindowAnimator::timeForShowWindow);
    f("timeForHideWindow", &ShowHideWindowAnimator::timeForHideWindow);
    f("showCurveScale", &ShowHideWindowAnimator::showCurveScale);
    f("hideCurveScale", &ShowHideWindowAnimator::hideCurveScale);
    f("showCurvePositionX", &ShowHideWindowAnimator::showCurvePositionX);
    f("showCurvePositionY", &ShowHideWindowAnimator::showCurvePositionY);
    f("hideCurvePositionX", &ShowHideWindowAnimator::hideCurvePositionX);
    f("hideCurvePositionY", &ShowHideWindowAnimator::hideCurvePositionY);
    f("showCurveRotation", &ShowHideWindowAnimator::showCurveRotation);
    f("hideCurveRotation", &ShowHideWindowAnimator::hideCurveRotation);
    f("showWindow", &ShowHideWindowAnimator::showWindow);
    f("hideWindow", &ShowHideWindowAnimator::hideWindow);
    f("dTimer", &ShowHideWindowAnimator::dTimer);
    f("speedShowWindow", &ShowHideWindowAnimator::speedShowWindow);
    f("speedHideWindow", &ShowHideWindowAnimator::speedHideWindow);
    f("windowsManager", &ShowHideWindowAnimator::windowsManager);
    f.Method("ShowWindow", &ShowHideWindowAnimator::ShowWindow);
    f.Method("HideWindow", &ShowHideWindowAnimator::HideWindow);
}

void ShowHideWindowAnimator::Initialization() {
    SetOpacity(0);
    SetInput(false);
}

void ShowHideWindowAnimator::Initialization(SystemWindowsManager* swm) {
    Initialization();
    windowsManager = swm;
}

// Progress restarts at 0 even when a hide was stopped half way.
void ShowHideWindowAnimator::ShowWindow() {
    StopSequences();
    dTimer = 0;
    // Progress per second: a show time of 0.5 s gives 2, so a frame of 0.02 s adds 0.04. The
    // configured time has to be above zero.
    speedShowWindow = 1 / timeForShowWindow;
    showWindow = true;
    showSequence_ = StartRoutine(ShowWindowSequence());
}

void ShowHideWindowAnimator::HideWindow() {
    StopSequences();
    dTimer = 1;
    speedHideWindow = 1 / timeForHideWindow;
    hideWindow = true;
    hideSequence_ = StartRoutine(HideWindowSequence());
}

Routine ShowHideWindowAnimator::ShowWindowSequence() {
    // The test comes before the step, so the last animated frame may sample just past 1.
    while (dTimer <= 1) {
        dTimer += Time::deltaTime * speedShowWindow;
        SetOpacity(dTimer);
        ApplyCurves(showCurveScale, showCurvePositionX, showCurvePositionY, showCurveRotation, dTimer);
        co_await Wait::Frames(1);
    }
    // Reached one frame after the last step, since the loop waits before it tests again. Only now
    // does the panel accept touches.
    FinishShow();
}

Routine ShowHideWindowAnimator::HideWindowSequence() {
    // The panel stops taking touches the moment it starts to close.
    SetInput(false);
    while (dTimer >= 0) {
        dTimer -= Time::deltaTime * speedHideWindow;
        SetOpacity(dTimer);
        // The hide curves are read forwards while dTimer falls: 0.75 samples them at 0.25, and a
        // last step to -0.05 samples at 1.05.
        ApplyCurves(hideCurveScale, hideCurvePositionX, hideCurvePositionY, hideCurveRotation, std::fabs(dTimer - 1));
        co_await Wait::Frames(1);
    }
    FinishHide();
}

void ShowHideWindowAnimator::FinishShow() {
    SetOpacity(1);
    SetInput(true);
    showWindow = false;
    // The routine is ending by itself, so its id is dropped and a later StopSequences will not try
    // to stop it.
    showSequence_ = {};
}

void ShowHideWindowAnimator::FinishHide() {
    SetOpacity(0);
    hideWindow = false;
    hideSequence_ = {};
    // Told last, when the flag and the id already describe a hidden window. The manager answers by
    // dropping the head of its queue and starting its pause.
    if (windowsManager) windowsManager->OpenedWindowClosed();
}

// Every start comes through here first, so at most one id is set at a time. The flags are cleared
// too because the frame-driven variant runs on them.
void ShowHideWindowAnimator::StopSequences() {
    if (showSequence_) StopRoutine(showSequence_);
    if (hideSequence_) StopRoutine(hideSequence_);
    showSequence_ = {};
    hideSequence_ = {};
    showWindow = false;
    hideWindow = false;
}

void ShowHideWindowAnimator::SetOpacity(float value) {
    // Progress overshoots 0..1 on the last animated frame; an opacity never does.
    if (windowGroup) windowGroup->alpha = Mathf::Clamp01(value);
}

void ShowHideWindowAnimator::SetInput(bool on) {
    if (!windowGroup) return;
    windowGroup->interactable = on;
    windowGroup->blocksRaycasts = on;
}

// Unlike the opacity, t is not clamped here, so a curve may be sampled slightly past 1 on the last
// frame.
void ShowHideWindowAnimator::ApplyCurves(const Curve& scale, const Curve& positionX, const Curve& positionY,
                                         const Curve& rotation, float t) {
    if (!windowsRoot) return;
    float s = scale.Evaluate(t);
    windowsRoot->SetLocalScale(Vector3(s, s, 1));
    windowsRoot->SetLocalPosition(Vector3(positionX.Evaluate(t), positionY.Evaluate(t), 0));
    windowsRoot->SetLocalRotation(Quaternion::Euler(0, 0, rotation.Evaluate(t)));
}
