#pragma once
// A pressable widget: fires its click listeners on a pointer up over itself (not after a drag) and
// tints its target graphic by state (normal, highlighted, pressed, selected, disabled), cross-fading
// in unscaled time so it reacts while the game is paused. Placed by scenes and templates; game
// components add listeners when they start.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/pointer_handlers.h"

class Graphic;

// A click target written in a scene: the registered operation `method` of component `component` on
// the object at `target` (a path), called with no arguments.
struct ButtonClickTarget {
    std::string target;
    std::string component;
    std::string method;

    static void Describe(Fields<ButtonClickTarget>& f);
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The key that also presses a button: Submit (Enter, a pad's A) for the screen's main button, Cancel
// (Escape, a pad's B) for its close or back button. Only a button a tap at its centre would reach
// answers, so a window on top takes the keys from the screen below it.
enum class ButtonKey { None, Submit, Cancel };

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // the Graphic on this object when left empty
    Color normalColor = Color::white;
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    std::vector<ButtonClickTarget> onClickTargets;
    ButtonKey key = ButtonKey::None;

    // Called in order on each click; listeners may add or remove listeners.
    std::vector<std::function<void()>> onClick;

    static void Describe(Fields<Button>& f);

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick.clear(); }

    // Interactable itself and in every canvas group above it.
    bool IsInteractable() const;
    SelectionState currentState() const;
    // Clicks as a pointer would, when interactable (the driver's `call`).
    void Click();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

private:
    Color StateColor(SelectionState state) const;
    // Starts a cross-fade to the current state's colour; instant when asked or when fading takes no time.
    void Transition(bool instant);
    void InvokeClick();

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    Color fadeFrom_ = Color::white;
    Color fadeTo_ = Color::white;
    float fadeElapsed_ = 0;
    float fadeLength_ = 0;
};
