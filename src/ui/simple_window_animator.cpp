/*
 * Plays the animation from Update, with the flags showWindow and hideWindow choosing the
 * direction. The inherited StopSequences clears both before either is set, so only one direction
 * runs at a time.
 */
#include "ui/simple_window_animator.h"

#include <cmath>

#include "platform/engine/time.h"

void SimpleWindowAnimator::Describe(Fields<SimpleWindowAnimator>& f) {
    f.Inherit<ShowHideWindowAnimator>();
    f.Method("ShowWindow", &SimpleWindowAnimator::ShowWindow);
    f.Method("HideWindow", &SimpleWindowAnimator::HideWindow);
}

void SimpleWindowAnimator::ShowWindow() {
    StopSequences();
    dTimer = 0;
    speedShowWindow = 1 / timeForShowWindow;
    showWindow = true;
}

void SimpleWindowAnimator::HideWindow() {
    StopSequences();
    dTimer = 1;
    speedHideWindow = 1 / timeForHideWindow;
    hideWindow = true;
    SetInput(false);
}

void SimpleWindowAnimator::Update() {
    if (showWindow) {
        dTimer += Time::deltaTime * speedShowWindow;
        SetOpacity(dTimer);
        ApplyCurves(showCurveScale, showCurvePositionX, showCurvePositionY, showCurveRotation, dTimer);
        // Tested right after the step, so progress going from 0.98 to 1.02 finishes in this same
        // frame, without the extra frame the routine takes.
        if (dTimer >= 1) FinishShow();
    }
    if (hideWindow) {
        dTimer -= Time::deltaTime * speedHideWindow;
        SetOpacity(dTimer);
        ApplyCurves(hideCurveScale, hideCurvePositionX, hideCurvePositionY, hideCurveRotation, std::fabs(dTimer - 1));
        if (dTimer <= 0) FinishHide();
    }
}
