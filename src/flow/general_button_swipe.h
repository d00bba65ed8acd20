#pragma once
// The swipe-to-start control of the main menu: a hint picture flies across it in a loop, and a
// swipe of at least 100 pixels to the right starts the level and switches to the race menus.
// Lives on the control's object in the main menu for the whole run; the drag begins on it, the
// release is read from the primary pointer wherever it ends.

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/ui/pointer_handlers.h"

template <class T>
class Fields;
class GameObject;
class Image;
class MenuChanger;
class RectTransform;
class ScenesLoader;

class GeneralButton_Swipe : public Component, public IBeginDragHandler {
public:
    // How far right (pixels) the finger must travel from where the drag began.
    static constexpr float kSwipeDistance = 100;

    bool loadingScene = false;
    ScenesLoader* scenesLoader = nullptr;
    MenuChanger* menuChanger = nullptr;
    RectTransform* toggle = nullptr;     // the hint (a finger or arrow picture)
    Curve toggleMove;                    // hint position by cycle progress 0..1
    Curve toggleLivetimeAlphaChanel;     // hint opacity by cycle progress
    Image* toggleImage = nullptr;        // found on `toggle` when the component starts
    Vector3 toggleStartPosition;
    float timerToggleFly = 1.25f;
    float deltaTimeFly = 0;
    bool startSwipe = false;
    Vector2 startSwipePosition;
    Vector2 endSwipePosition;

    static void Describe(Fields<GeneralButton_Swipe>& f);

    void Start() override;
    void Update() override;
    void OnBeginDrag(const PointerEventData& data) override;

private:
    void MoveHint();
    void FinishSwipe();
    void StartLevel();
};
