#pragma once
// What the three car-offer windows share: a window shown and hidden through its control group,
// the skip delay, and the fade-out that closes it. Not a component of its own: the windows hold
// one each and drive it from their routines.

#include "platform/engine/math.h"

class CanvasGroup;
class GameObject;

namespace OfferWindow {

// The skip button waits this long after the window opens.
inline constexpr float kSkipDelay = 3;

// Visible, interactable and touch-blocking, at its full size.
void Show(CanvasGroup* cg);
// Invisible and letting touches through, as the window starts.
void Hide(CanvasGroup* cg);
// One frame of the fade-out at t (0..1): opacity 1 - t, scale 1 - t / 10 in x and y.
void FadeStep(CanvasGroup* cg, float t);
void SetActive(GameObject* object, bool active);

}  // namespace OfferWindow
