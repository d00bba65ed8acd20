/*
 * Derives a button's state from pointer flags, interactability and the current selection, fades
 * the target graphic's tint to match, and runs the click listeners and the targets written in the
 * scene. The pointer handlers record a flag and start a transition when needed; Update compares
 * the fresh state with shownState_ to catch the other changes. OnPointerClick and Click make the
 * same checks before InvokeClick, which makes none itself.
 */
#include "platform/ui/button.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

void ButtonClickTarget::Describe(Fields<ButtonClickTarget>& f) {
    f("target", &ButtonClickTarget::target);
    f("component", &ButtonClickTarget::component);
    f("method", &ButtonClickTarget::method);
}

void Button::Describe(Fields<Button>& f) {
    f("interactable", &Button::interactable);
    f("targetGraphic", &Button::targetGraphic);
    f("normalColor", &Button::normalColor);
    f("highlightedColor", &Button::highlightedColor);
    f("pressedColor", &Button::pressedColor);
    f("selectedColor", &Button::selectedColor);
    f("disabledColor", &Button::disabledColor);
    f("colorMultiplier", &Button::colorMultiplier);
    f("fadeDuration", &Button::fadeDuration);
    f("onClickTargets", &Button::onClickTargets);
    f("key", &Button::key);
    f.Method("Click", &Button::Click);
}

void Button::Awake() {
    // May still be null afterwards; the button then clicks as usual but tints nothing.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { Transition(true); }

void Button::OnDisable() {
    // Cleared before Transition, which reads them through currentState; otherwise a button hidden
    // while pressed would come back pressed.
    pointerInside_ = pointerDown_ = false;
    Transition(true);
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::CombinedInteractable(gameObject()); }

// The order of the tests is the priority. Dragging off a held button ends Pressed, and coming back
// in shows it again, since pointerDown_ stays set. A selected button does not show Highlighted
// under the pointer.
SelectionState Button::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == gameObject()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Button::StateColor(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted: return highlightedColor * colorMultiplier;
        case SelectionState::Pressed: return pressedColor * colorMultiplier;
        case SelectionState::Selected: return selectedColor * colorMultiplier;
        case SelectionState::Disabled: return disabledColor * colorMultiplier;
        case SelectionState::Normal: break;
    }
    return normalColor * colorMultiplier;
}

void Button::Transition(bool instant) {
    shownState_ = currentState();
    Color target = StateColor(shownState_);
    Graphic* graphic = targetGraphic;
    // Starting from the tint shown now lets a fade that is interrupted halfway turn to its new
    // colour without a jump.
    fadeFrom_ = graphic ? graphic->tint() : fadeTo_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fadeLength_ = instant ? 0 : fadeDuration;
    if (graphic && fadeLength_ <= 0) graphic->SetTint(target);
}

void Button::Update() {
    // The state also follows things no pointer event reports: interactable flags, group changes,
    // the selection moving elsewhere, colours changed by game code.
    SelectionState state = currentState();
    // Compares with the goal fadeTo_, not the tint on screen, so a running fade is not restarted
    // every frame.
    if (state != shownState_ || StateColor(state) != fadeTo_) Transition(false);
    if (fadeLength_ <= 0 || !targetGraphic) return;
    fadeElapsed_ += Time::unscaledDeltaTime;
    // With a fade of 0.1 s, 0.025 s elapsed gives t = 0.25, a quarter of the way; the clamp stops
    // a long frame from overshooting.
    float t = Mathf::Clamp01(fadeElapsed_ / fadeLength_);
    targetGraphic->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    // Zero length marks the fade as finished, so later frames leave the tint alone until the next
    // transition.
    if (t >= 1) fadeLength_ = 0;
}

void Button::OnPointerDown(const PointerEventData&) {
    // Recorded even when not interactable, so a button that becomes interactable while held turns
    // Pressed in Update.
    pointerDown_ = true;
    if (IsInteractable()) Transition(false);
}

void Button::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    if (currentState() != shownState_) Transition(false);
}

void Button::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    if (currentState() != shownState_) Transition(false);
}

void Button::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    if (currentState() != shownState_) Transition(false);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    InvokeClick();
}

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    InvokeClick();
}

// Code listeners run first, then the scene's targets. A listener added during a click is first
// called on the next one.
void Button::InvokeClick() {
    // Copied: a listener may change the list (or destroy this button's object, which is deferred).
    std::vector<std::function<void()>> listeners = onClick;
    for (auto& listener : listeners)
        if (listener) listener();
    for (const ButtonClickTarget& call : onClickTargets) {
        // Resolved on each click, so the target object may be created after this button.
        GameObject* target = World::Current() ? World::Current()->FindPath(call.target) : nullptr;
        const TypeInfo* type = TypeRegistry::Find(call.component);
        const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
        Component* component = nullptr;
        if (target && type && type->cast)
            for (const auto& c : target->components())
                if (type->cast(c.get())) {
                    component = c.get();
                    break;
                }
        // A static method also needs its component on the target object, though the call then
        // passes null. One bad entry is logged and the remaining ones still run.
        if (!component || !method) {
            Log::Error("Button '" + gameObject()->Path() + "': click target " + call.target + " " + call.component +
                       "." + call.method + " not found");
            continue;
        }
        Json result;
        std::string error;
        if (!method->call(method->isStatic ? nullptr : type->cast(component), Json::array(), result, error))
            Log::Error("Button '" + gameObject()->Path() + "': " + call.component + "." + call.method + ": " + error);
    }
}
