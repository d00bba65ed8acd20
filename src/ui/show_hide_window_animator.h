#pragma once
// Fades a window's panel in and out and drives its root's scale, position and rotation along
// curves, in timed sequences that step once a frame. Placed beside every window by the window
// templates; lives as long as its panel. A queued window's animator tells its manager when it hid.

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/routine.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

class CanvasGroup;
class SystemWindowsManager;
class Transform;

class ShowHideWindowAnimator : public Component {
public:
    CanvasGroup* windowGroup = nullptr;
    Transform* windowsRoot = nullptr;
    float timeForShowWindow = 0.5f;
    float timeForHideWindow = 0.3f;
    // Neutral until the artwork configures them: full size, centred, upright, i.e. a plain fade.
    Curve showCurveScale = Curve::Constant(0, 1, 1);
    Curve hideCurveScale = Curve::Constant(0, 1, 1);
    Curve showCurvePositionX = Curve::Constant(0, 1, 0);
    Curve showCurvePositionY = Curve::Constant(0, 1, 0);
    Curve hideCurvePositionX = Curve::Constant(0, 1, 0);
    Curve hideCurvePositionY = Curve::Constant(0, 1, 0);
    Curve showCurveRotation = Curve::Constant(0, 1, 0);
    Curve hideCurveRotation = Curve::Constant(0, 1, 0);
    bool showWindow = false;
    bool hideWindow = false;
    float dTimer = 0;
    float speedShowWindow = 0;
    float speedHideWindow = 0;
    Weak<SystemWindowsManager> windowsManager;

    static void Describe(Fields<ShowHideWindowAnimator>& f);

    // Invisible and inert; for windows that show themselves.
    void Initialization();
    // The same, for a queued window: the manager is told when each hide ends.
    void Initialization(SystemWindowsManager* swm);
    // Starting one direction ends the other, so a window closed mid-show cannot come back shown.
    virtual void ShowWindow();
    virtual void HideWindow();

protected:
    void SetOpacity(float value);
    void SetInput(bool on);
    // Curves evaluated at t applied to the root: uniform scale (s, s, 1), position (x, y, 0), z rotation.
    void ApplyCurves(const Curve& scale, const Curve& positionX, const Curve& positionY, const Curve& rotation,
                     float t);
    // The end of a show or hide, shared with the frame-driven variant.
    void FinishShow();
    void FinishHide();
    void StopSequences();

private:
    Routine ShowWindowSequence();
    Routine HideWindowSequence();

    RoutineId showSequence_;
    RoutineId hideSequence_;
};
