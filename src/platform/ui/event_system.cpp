/*
 * Turns pointer samples and key presses into calls on interface handlers. Each frame the pointer
 * goes first: its position is resolved to the front graphic, hover is brought up to date, and then
 * at most one of press, move or release runs. These steps share one event record and weak
 * references to the pressed, dragged and selected objects, so an object destroyed in mid-gesture
 * simply drops out. Keys then click a button directly, without a pointer gesture. Switching input
 * off ends the current gesture through the same up, end-drag and exit events.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_queries.h"

namespace {

// The switch is static and outlives any single EventSystem, so the registered function is what
// turns it back on.
const bool kStaticsRegistered = Statics::Register([] { EventSystem::SetInputEnabled(true); });

template <class H>
bool HasHandler(const GameObject* object) {
    // Handler kinds are interfaces rather than component types, so every component is fetched and
    // cast. A disabled handler does not count, which lets the search go on to the parent.
    for (Component* c : object->GetComponents<Component>())
        if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object, from `start` up through its parents, with an enabled handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// One of the three drag interfaces is enough to own a drag, so an object that listens for the end
// alone is still found. The nearest such object wins over its ancestors.
GameObject* DragObject(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        if (HasHandler<IBeginDragHandler>(o) || HasHandler<IDragHandler>(o) || HasHandler<IEndDragHandler>(o)) return o;
    }
    return nullptr;
}

// A widget reacts only while it is active and every group above it lets it interact.
bool Reacts(const GameObject* object) {
    return object && object->activeInHierarchy() && CanvasGroup::CombinedInteractable(object);
}

// Calls fn on every enabled handler of kind H on the object. Events that start something ask
// `requireInteractable`; those that end something (up, exit, end-drag) always arrive, so no widget
// is left half-pressed.
template <class H, class Fn>
void Send(GameObject* object, bool requireInteractable, Fn&& fn) {
    // An ending event skips the interactable test but still needs an active object.
    if (!object || (requireInteractable ? !Reacts(object) : !object->activeInHierarchy())) return;
    for (Component* c : object->GetComponents<Component>())
        if (H* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled() && !c->IsDestroyed()) fn(*h);
}

}  // namespace

// The initialiser reads current_ before the body replaces it, so a nested instance hands the role
// back to the earlier one when it is destroyed.
EventSystem::EventSystem() : previous_(current_) { current_ = this; }

EventSystem::~EventSystem() {
    if (current_ == this) current_ = previous_;
}

EventSystem* EventSystem::current() { return current_; }

void EventSystem::SetInputEnabled(bool enabled) {
    // Only the change from on to off cancels, and it does so before the flag drops, so handlers
    // called by Cancel still see input as enabled.
    if (!enabled && inputEnabled_ && current_) current_->Cancel();
    inputEnabled_ = enabled;
}

bool EventSystem::inputEnabled() { return inputEnabled_; }

bool EventSystem::IsPointerOverGameObject() {
    EventSystem* es = current_;
    // Uses the rects of the last layout and does not lay out again. Before the first pointer
    // sample there is no position to test, so the answer is false.
    return es && inputEnabled_ && es->seen_ && RaycastTop(es->lastPosition_) != nullptr;
}

SystemSlot EventSystem::slot() const { return SystemSlot::Events; }

void EventSystem::BeginFrame() {
    Vector3 mouse = Input::mousePosition();
    ProcessPointer({{mouse.x, mouse.y}, Input::GetMouseButton(0)});
    // Keys come after the pointer because a press in this same frame may have changed the selected
    // button.
    ProcessKeys(SubmitPressed(), CancelPressed());
}

bool EventSystem::SubmitPressed() {
    return Input::GetKeyDown(KeyCode::Return) || Input::GetGamepadButtonDown(GamepadButton::A);
}

bool EventSystem::CancelPressed() {
    return Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::B);
}

bool EventSystem::ReachableAtCentre(GameObject* object) {
    Rect rect;
    if (!object || !UiQueries::ScreenRect(object, rect)) return false;
    Canvas::ForceUpdateCanvases();
    GameObject* hit = RaycastTop(rect.center());
    // The hit may be a child, such as a label on a button, so its ancestors are searched for the
    // object. Unlike PressTargetAt, no handler is needed.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == object) return true;
    return false;
}

bool EventSystem::ProcessKeys(bool submit, bool cancel) {
    if (!inputEnabled_ || (!submit && !cancel)) return false;
    Button* button = nullptr;
    // Submit wins when both arrive in one frame, and the cancel is then dropped. A selected button
    // that is inactive or not interactable gives way to the search by key.
    if (submit) {
        GameObject* selected = selected_.get();
        Button* chosen = selected ? selected->GetComponent<Button>() : nullptr;
        button = chosen && chosen->isActiveAndEnabled() && chosen->IsInteractable() ? chosen
                                                                                   : ReachableKeyButton(ButtonKey::Submit);
    } else {
        button = ReachableKeyButton(ButtonKey::Cancel);
    }
    if (!button) return false;
    button->Click();
    return true;
}

Button* EventSystem::ReachableKeyButton(ButtonKey key) {
    World* world = World::Current();
    if (!world) return nullptr;
    Button* best = nullptr;
    for (Button* button : world->FindObjectsOfType<Button>()) {
        if (button->key != key || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        // Covered by a window on top, or off screen: a tap there would not reach it.
        Rect rect;
        if (!UiQueries::ScreenRect(button->gameObject(), rect)) continue;
        // The press must resolve to the button itself; a child at its centre with its own down
        // handler would take the press and rule the button out.
        if (PressTargetAt(rect.center()) != button->gameObject()) continue;
        best = button;
    }
    return best;
}

void EventSystem::OnObjectDestroyed(GameObject& object) {
    // Removes the dying object, so that a later hover change sends it no exit event, and sweeps
    // out entries that have already expired.
    std::erase_if(hovered_, [&](const Weak<GameObject>& w) { return !w.get() || w.get() == &object; });
}

GameObject* EventSystem::RaycastTop(Vector2 point) {
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // Screen-space canvases lie over the 3D scene, so they are tried before world-space ones.
    std::stable_partition(canvases.begin(), canvases.end(), [](Canvas* c) { return !c->isScreenSpace(); });
    // Both lists run back to front, so they are walked in reverse. Canvases sorted as screen A,
    // world W, screen B are partitioned to W, A, B and tried as B, A, W.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const auto& items = (*canvas)->drawOrder();
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            Graphic* g = item->graphic;
            // The draw order dates from the last layout, so a graphic disabled since then is still
            // listed and has to be tested again. A graphic that fails any test lets the point
            // through to those behind it.
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            if (item->clipped && !item->clip.Contains(point)) continue;
            if (!g->ContainsScreenPoint(point)) continue;
            if (!CanvasGroup::CombinedBlocksRaycasts(g->gameObject())) continue;
            return g->gameObject();
        }
    }
    return nullptr;
}

GameObject* EventSystem::PressTargetAt(Vector2 point) {
    Canvas::ForceUpdateCanvases();
    GameObject* hit = RaycastTop(point);
    // The whole parent chain is searched for a down handler before any click handler is
    // considered, so a down handler on a panel beats a click handler on its child. Press chooses
    // in the same order, and the two must agree.
    GameObject* target = HandlerObject<IPointerDownHandler>(hit);
    if (!target) target = HandlerObject<IPointerClickHandler>(hit);
    if (!Reacts(target)) return nullptr;
    if (Button* b = target->GetComponent<Button>(); b && !b->IsInteractable()) return nullptr;
    return target;
}

void EventSystem::ProcessPointer(const PointerState& state) {
    // Has to be worked out before lastPosition_ is overwritten below. The first sample never
    // counts as still and has a zero delta.
    const bool still = seen_ && state.position == lastPosition_;
    data_.delta = seen_ ? state.position - lastPosition_ : Vector2::zero;
    data_.position = state.position;
    lastPosition_ = state.position;
    seen_ = true;
    const bool down = state.pressed && !wasPressed_;
    const bool up = !state.pressed && wasPressed_;
    // Recorded even while input is off, so a button held across the switch back on produces no
    // down edge.
    wasPressed_ = state.pressed;
    // A press that began while input was off stays dead until the pointer is lifted.
    if (!inputEnabled_) {
        // Forces a fresh search on the first step after input returns, even if the pointer has not
        // moved.
        hitValid_ = false;
        return;
    }

    // A pointer that neither moved nor changed its press keeps what it was over: laying out and
    // searching the whole interface for it every frame cost more than the rest of a race frame.
    GameObject* hit = nullptr;
    // The last comparison catches a destroyed target: the weak reference is then null while
    // hadHit_ is still true, so the search runs again. A remembered miss has null and false, which
    // agree, and is reused.
    if (still && !down && !up && hitValid_ && (!lastHit_.get() == !hadHit_)) {
        hit = lastHit_.get();
    } else {
        Canvas::ForceUpdateCanvases();
        hit = RaycastTop(state.position);
        lastHit_ = Weak<GameObject>(hit);
        hadHit_ = hit != nullptr;
        hitValid_ = true;
    }
    data_.hovered = hit;
    // Hover goes before the press, so a widget gets its enter event before its down event.
    UpdateHover(hit);
    if (down) Press(hit);
    // pressing_ is false after Cancel, so a pointer that is still held neither drags nor releases
    // anything.
    if (pressing_ && state.pressed && !down) Move();
    if (up && pressing_) Release(hit);
}

void EventSystem::UpdateHover(GameObject* hit) {
    std::vector<Weak<GameObject>> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    auto contains = [](const std::vector<Weak<GameObject>>& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Weak<GameObject>& w) { return w.get() == o; });
    };
    // The new chain is stored before any handler runs and the loops use local lists, because a
    // handler that destroys an object changes hovered_ through OnObjectDestroyed.
    std::vector<Weak<GameObject>> old = std::move(hovered_);
    hovered_ = chain;
    // Only the differences are sent, exits first. Moving from button A to button B in the same
    // panel sends exit to A and enter to B, and the panel hears nothing.
    for (const Weak<GameObject>& w : old)
        if (GameObject* o = w.get(); o && !contains(chain, o))
            Send<IPointerExitHandler>(o, false, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    for (const Weak<GameObject>& w : chain)
        if (GameObject* o = w.get(); o && !contains(old, o))
            Send<IPointerEnterHandler>(o, false, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Press(GameObject* hit) {
    pressing_ = true;
    data_.pressPosition = data_.position;
    data_.eligibleForClick = true;
    data_.dragging = false;

    // A click-only target gets no down event but is still remembered, since Release compares it
    // with the object under the pointer.
    GameObject* target = HandlerObject<IPointerDownHandler>(hit);
    if (target)
        Send<IPointerDownHandler>(target, true, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    else
        target = HandlerObject<IPointerClickHandler>(hit);
    press_ = target;
    drag_ = DragObject(hit);
    data_.pointerPress = press_.get();
    data_.pointerDrag = drag_.get();

    Button* button = target ? target->GetComponent<Button>() : nullptr;
    // Each press sets the selection anew: pressing empty space or something that is not a usable
    // button clears it.
    selected_ = button && button->IsInteractable() && Reacts(target) ? target : nullptr;
}

void EventSystem::Move() {
    GameObject* drag = drag_.get();
    // Squared lengths are compared. With a threshold of 10, a move of (6, 8) gives 100 against 100
    // and starts the drag.
    if (!data_.dragging && drag &&
        (data_.position - data_.pressPosition).sqrMagnitude() >=
            static_cast<float>(pixelDragThreshold) * static_cast<float>(pixelDragThreshold)) {
        // Leaves the state untouched, so the drag is tried again on the next step and the press
        // can still become a click.
        if (!Reacts(drag)) return;
        data_.dragging = true;
        data_.eligibleForClick = false;
        Send<IBeginDragHandler>(drag, true, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // The drag takes the pointer over from a different pressed widget.
        if (GameObject* press = press_.get(); press && press != drag) {
            Send<IPointerUpHandler>(press, false, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            press_ = nullptr;
            data_.pointerPress = nullptr;
        }
        // The step that starts a drag also delivers its first movement; later steps send one only
        // when the pointer has moved.
        Send<IDragHandler>(drag, true, [&](IDragHandler& h) { h.OnDrag(data_); });
        return;
    }
    if (data_.dragging && drag && data_.delta != Vector2::zero)
        Send<IDragHandler>(drag, true, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(GameObject* hit) {
    GameObject* press = press_.get();
    if (press) Send<IPointerUpHandler>(press, false, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
    // A click needs the pointer to be released over the same handler that was pressed, with no
    // drag begun in between. Sliding off a button and letting go sends only the up event.
    if (press && press == clickTarget && data_.eligibleForClick)
        Send<IPointerClickHandler>(press, true, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
        if (GameObject* drag = drag_.get())
            Send<IEndDragHandler>(drag, false, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared after all events are sent, so that handlers can still read the dragging flag and the
    // pressed and dragged objects from the record.
    pressing_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_ = nullptr;
    drag_ = nullptr;
    data_.pointerPress = data_.pointerDrag = nullptr;
}

void EventSystem::Cancel() {
    // Dropped before the up event, so a handler that looks at the record sees that no click will
    // follow. wasPressed_ is left alone, which keeps a held pointer from counting as a new press.
    data_.eligibleForClick = false;
    if (pressing_) {
        if (GameObject* press = press_.get())
            Send<IPointerUpHandler>(press, false, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        if (GameObject* drag = drag_.get(); drag && data_.dragging)
            Send<IEndDragHandler>(drag, false, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    pressing_ = false;
    data_.dragging = false;
    press_ = nullptr;
    drag_ = nullptr;
    data_.pointerPress = data_.pointerDrag = nullptr;
    UpdateHover(nullptr);
}
