/*
 * Shows, hides and fades a window by writing the opacity, input flags and scale of its control
 * group. A null group or object is ignored, so callers can pass optional scene references
 * unchecked.
 */
#include "offers/offer_window.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"

namespace OfferWindow {

void Show(CanvasGroup* cg) {
    if (!cg) return;
    cg->alpha = 1;
    cg->interactable = true;
    cg->blocksRaycasts = true;
    // A window faded out before stands at 0.9 of its size.
    cg->transform()->SetLocalScale(Vector3(1, 1, 1));
}

void Hide(CanvasGroup* cg) {
    if (!cg) return;
    cg->alpha = 0;
    cg->interactable = false;
    cg->blocksRaycasts = false;
}

void FadeStep(CanvasGroup* cg, float t) {
    if (!cg) return;
    // Input goes off with the first step, so a closing window takes no taps.
    cg->interactable = false;
    cg->blocksRaycasts = false;
    cg->alpha = 1 - t;
    const float scale = 1 - t / 10;
    cg->transform()->SetLocalScale(Vector3(scale, scale, cg->transform()->localScale().z));
}

void SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}

}  // namespace OfferWindow
