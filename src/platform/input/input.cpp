/*
 * Answers the game's questions about the current frame's mouse, touches, keys and gamepads by
 * reading one process-wide State. InputSystem::BeginFrame fills that State, and of the functions
 * here only Reset changes it. An index or key out of range reads as not pressed, zero, null or a
 * default Touch.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace {

bool ValidButton(int button) { return button >= 0 && button < 3; }

// Value 0 is refused along with out-of-range values, so KeyCode::None never reads as held.
int KeyIndex(KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && i < static_cast<int>(KeyCode::Count) ? i : -1;
}

}  // namespace

Input::State& Input::state() {
    // Built on first use, so a call made during static initialisation also finds it constructed.
    static State s;
    return s;
}

bool Input::GetMouseButton(int button) { return ValidButton(button) && state().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && state().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && state().mouseUp[button]; }
Vector3 Input::mousePosition() { return Vector3(state().mouse, 0); }

Vector2 Input::mouseScrollDelta() { return state().scroll; }

int Input::touchCount() { return static_cast<int>(state().fingers.size()); }

// The index is a place in the list, not a fingerId: with fingers 0 and 2 down, GetTouch(1) is
// finger 2.
Touch Input::GetTouch(int i) {
    const auto& fingers = state().fingers;
    if (i < 0 || i >= static_cast<int>(fingers.size())) return {};
    return fingers[i].touch;
}

bool Input::GetKey(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && state().keyHeld[i];
}
bool Input::GetKeyDown(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && state().keyDown[i];
}
bool Input::GetKeyUp(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && state().keyUp[i];
}

bool Input::anyKey() {
    const State& s = state();
    return std::any_of(std::begin(s.keyHeld), std::end(s.keyHeld), [](bool b) { return b; }) ||
           std::any_of(std::begin(s.mouseHeld), std::end(s.mouseHeld), [](bool b) { return b; });
}

bool Input::anyKeyDown() {
    const State& s = state();
    return std::any_of(std::begin(s.keyDown), std::end(s.keyDown), [](bool b) { return b; }) ||
           std::any_of(std::begin(s.mouseDown), std::end(s.mouseDown), [](bool b) { return b; });
}

int Input::gamepadCount() { return static_cast<int>(state().pads.size()); }

// Points into the pad list, which the next BeginFrame may grow or shrink, so don't keep it across
// frames.
const Gamepad* Input::GetGamepad(int index) {
    const auto& pads = state().pads;
    return index >= 0 && index < static_cast<int>(pads.size()) ? &pads[index] : nullptr;
}

bool Input::GetGamepadButton(GamepadButton button) {
    size_t b = static_cast<size_t>(button);
    if (b >= static_cast<size_t>(GamepadButton::Count)) return false;
    return std::any_of(state().pads.begin(), state().pads.end(), [b](const Gamepad& p) { return p.held[b]; });
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    size_t b = static_cast<size_t>(button);
    if (b >= static_cast<size_t>(GamepadButton::Count)) return false;
    return std::any_of(state().pads.begin(), state().pads.end(), [b](const Gamepad& p) { return p.down[b]; });
}

// Compares sizes but returns the sign too: -0.8 on one pad beats 0.5 on another and gives -0.8.
float Input::GetGamepadAxis(GamepadAxis axis) {
    size_t a = static_cast<size_t>(axis);
    if (a >= static_cast<size_t>(GamepadAxis::Count)) return 0;
    float best = 0;
    for (const Gamepad& p : state().pads)
        if (std::fabs(p.axes[a]) > std::fabs(best)) best = p.axes[a];
    return best;
}

bool Input::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    if (!rumbleHandler) return false;
    bool any = false;
    // The handler call stands left of the ||, so a pad that rumbled doesn't short-circuit the
    // calls for the pads after it.
    for (const Gamepad& p : state().pads)
        any = rumbleHandler(p.id, std::clamp(lowFrequency, 0.0f, 1.0f), std::clamp(highFrequency, 0.0f, 1.0f),
                            std::max(0, milliseconds)) || any;
    return any;
}

// Leaves rumbleHandler set and the InputSystem's queued events waiting; ClearQueue drops those.
void Input::Reset() { state() = State{}; }
