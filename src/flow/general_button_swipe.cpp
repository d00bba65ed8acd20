/*
 * Loops a hint picture and turns a long enough rightward drag into a level start. OnBeginDrag
 * raises startSwipe, Update follows the pointer while it is set, and FinishSwipe measures the
 * distance on release. The submit key takes the same StartLevel route without a drag. The hint
 * keeps moving during a drag, but its image is disabled until the release.
 */
#include "flow/general_button_swipe.h"

#include "flow/general_button_play.h"
#include "flow/menu_changer.h"
#include "flow/scenes_loader.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {
// The hint flies from 300 units left of the control's centre to 300 right.
constexpr float kHintLeft = -300;
// Added to kHintLeft in proportion to the curve's value: 0.5 gives -300 + 600 * 0.5 = 0, the
// centre.
constexpr float kHintSpan = 600;
}  // namespace

void GeneralButton_Swipe::Describe(Fields<GeneralButton_Swipe>& f) {
    f("loadingScene", &GeneralButton_Swipe::loadingScene);
    f("scenesLoader", &GeneralButton_Swipe::scenesLoader);
    f("menuChanger", &GeneralButton_Swipe::menuChanger);
    f("toggle", &GeneralButton_Swipe::toggle);
    f("toggleMove", &GeneralButton_Swipe::toggleMove);
    f("toggleLivetimeAlphaChanel", &GeneralButton_Swipe::toggleLivetimeAlphaChanel);
    f("timerToggleFly", &GeneralButton_Swipe::timerToggleFly);
    f("deltaTimeFly", &GeneralButton_Swipe::deltaTimeFly);
    f("startSwipe", &GeneralButton_Swipe::startSwipe);
    f("startSwipePosition", &GeneralButton_Swipe::startSwipePosition);
    f("endSwipePosition", &GeneralButton_Swipe::endSwipePosition);
}

void GeneralButton_Swipe::Start() {
    if (!toggle) return;
    toggleImage = toggle->GetComponent<Image>();
    // Only the y is used later; MoveHint sets x from the curve and z to 0.
    toggleStartPosition = toggle->transform()->localPosition();
}

void GeneralButton_Swipe::Update() {
    MoveHint();
    // Read before the release check below, so the pointer position of the release frame still
    // counts towards the swipe.
    if (startSwipe) {
        Vector3 pointer = Input::mousePosition();
        endSwipePosition = {pointer.x, pointer.y};
    }
    // The startSwipe test ignores releases of presses that did not begin as a drag on this
    // control.
    if (startSwipe && Input::GetMouseButtonUp(0)) FinishSwipe();
    // Enter or a pad's A does what a full swipe does, while nothing covers the control.
    if (!startSwipe && EventSystem::inputEnabled() && EventSystem::SubmitPressed() &&
        EventSystem::ReachableAtCentre(gameObject()))
        StartLevel();
}

void GeneralButton_Swipe::OnBeginDrag(const PointerEventData& data) {
    startSwipe = true;
    startSwipePosition = data.position;
    // Both ends start equal, so the distance is 0 until Update reads the pointer.
    endSwipePosition = data.position;
    if (toggleImage) toggleImage->SetEnabled(false);
}

void GeneralButton_Swipe::MoveHint() {
    deltaTimeFly += Time::deltaTime;
    // A cycle time of 0 or less counts as finished, which avoids the division. With 1.25 seconds,
    // 0.5 elapsed gives 0.4.
    const float t = timerToggleFly > 0 ? deltaTimeFly / timerToggleFly : 1;
    if (toggle) {
        // The clamp keeps a curve that overshoots 0..1 from carrying the hint past either end.
        const float x = kHintLeft + kHintSpan * Mathf::Clamp01(toggleMove.Evaluate(t));
        toggle->transform()->SetLocalPosition({x, toggleStartPosition.y, 0});
    }
    if (toggleImage) toggleImage->color = Color(1, 1, 1, toggleLivetimeAlphaChanel.Evaluate(t));
    // Reset after drawing, so the end of the cycle is shown once; any time beyond the cycle is
    // dropped, not carried over.
    if (deltaTimeFly >= timerToggleFly) deltaTimeFly = 0;
}

void GeneralButton_Swipe::FinishSwipe() {
    startSwipe = false;
    // The difference is signed and ignores y: from x 200, a release at 300 starts the level, while
    // 299 or any point to the left does not.
    if (endSwipePosition.x - startSwipePosition.x >= kSwipeDistance) StartLevel();
    if (toggleImage) toggleImage->SetEnabled(true);
}

void GeneralButton_Swipe::StartLevel() {
    GeneralButton_Play::StartOrLoadLevel(loadingScene, scenesLoader);
    if (menuChanger) menuChanger->ChangeVisionMenus(false, true, true, false);
    else Log::Error("Component 'MenuChanger' is null");
}
