#pragma once
// Routes the primary pointer to the interface: down, up, click, enter, exit and begin-drag / drag /
// end-drag go to the top-most raycast target under the pointer (the last drawn), or the nearest
// object above it that handles the event. A frame service: the app adds it after the InputSystem
// so it reads this frame's input; tests drive it with ProcessPointer. One is current at a time.

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/engine/world_system.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_handlers.h"

class GameObject;

// The primary pointer at one moment: where it is and whether it is held.
struct PointerState {
    Vector2 position;  // screen pixels, origin bottom left
    bool pressed = false;
};

class EventSystem : public WorldSystem {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    // The one switch for all interface input (the game's interface lock). While off nothing reacts;
    // not counted: one enable undoes any number of disables. Switching off ends any gesture in
    // progress without a click.
    static void SetInputEnabled(bool enabled);
    static bool inputEnabled();

    // Whether the pointer, where it was last seen, is over a raycast target.
    static bool IsPointerOverGameObject();

    // Movement (pixels) before a held pointer starts a drag.
    int pixelDragThreshold = 10;

    SystemSlot slot() const override;
    // Reads the primary pointer from Input.
    void BeginFrame() override;
    void OnObjectDestroyed(GameObject& object) override;

    // One step of the primary pointer; lays the interface out first so the hit test sees the
    // current rects.
    void ProcessPointer(const PointerState& state);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

    // The top-most raycast target at a screen point, after the last layout: an active, enabled
    // Graphic with raycastTarget whose groups block raycasts. Null when none.
    static GameObject* RaycastTop(Vector2 screenPoint);
    // The object a press at this point would reach (a down or click handler that may react), or null.
    static GameObject* PressTargetAt(Vector2 screenPoint);

    // Enter or a pad's A presses the selected button, else the reachable Submit button; Escape or a
    // pad's B presses the reachable Cancel button. True when a button was pressed.
    bool ProcessKeys(bool submit, bool cancel);
    // The top-most button with this key that a tap at its centre would reach now, or null.
    static Button* ReachableKeyButton(ButtonKey key);
    // Whether a tap at the object's centre would land on it or below it (nothing covers it).
    static bool ReachableAtCentre(GameObject* object);
    // This frame's Submit and Cancel presses: Enter or a pad's A, Escape or a pad's B.
    static bool SubmitPressed();
    static bool CancelPressed();

private:
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Move();
    void Release(GameObject* hit);
    void Cancel();

    static inline EventSystem* current_ = nullptr;
    static inline bool inputEnabled_ = true;

    EventSystem* previous_ = nullptr;
    bool wasPressed_ = false;
    bool pressing_ = false;
    Vector2 lastPosition_;
    bool seen_ = false;
    PointerEventData data_;
    Weak<GameObject> press_;
    Weak<GameObject> drag_;
    Weak<GameObject> selected_;
    Weak<GameObject> lastHit_;  // what the pointer was over when it last moved or changed its press
    bool hadHit_ = false;
    bool hitValid_ = false;
    std::vector<Weak<GameObject>> hovered_;  // the hovered object and its ancestors, nearest first
};
