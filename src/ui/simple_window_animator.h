#pragma once
// The frame-driven window animator: the same fields, curves and protocol as ShowHideWindowAnimator,
// but the animation advances in its frame update instead of in timed sequences, and each end takes
// effect in the frame it is reached. Placed by window templates beside the window; a kind of
// ShowHideWindowAnimator so the window queue can hold either.

#include "ui/show_hide_window_animator.h"

class SimpleWindowAnimator : public ShowHideWindowAnimator {
public:
    static void Describe(Fields<SimpleWindowAnimator>& f);

    // Only set the fields; Update runs the animation.
    void ShowWindow() override;
    // Also makes the panel inert at once.
    void HideWindow() override;

    void Update() override;
};
