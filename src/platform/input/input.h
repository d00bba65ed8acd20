// The game's view of the player's hands, as the engine's static Input: mouse (the
// primary finger), touches, keys and gamepads for the current frame. State is
// process-wide; only the InputSystem writes it, once per frame in BeginFrame.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/gamepad.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

class Input {
public:
    // 0 left (the primary finger), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom left; z is always 0.
    static Vector3 mousePosition();

    // Mouse-wheel steps this frame (y > 0: turned away from the player); zero without a turn.
    static Vector2 mouseScrollDelta();

    // Fingers in ascending fingerId; the mouse's primary button is finger 0.
    static int touchCount();
    // A default Touch when i is out of range.
    static Touch GetTouch(int i);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Keys and mouse buttons alike, as the engine counts them.
    static bool anyKey();
    static bool anyKeyDown();

    static int gamepadCount();
    // Null when index is out of range.
    static const Gamepad* GetGamepad(int index);
    // Any connected pad.
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    // The largest deflection among connected pads (signed for sticks).
    static float GetGamepadAxis(GamepadAxis axis);
    // Shakes every connected pad; false when none could (no pad, or no window).
    static bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
    // Set by the window's SDL bridge: (pad id, low 0..1, high 0..1, ms) -> rumbled.
    static inline std::function<bool(int, float, float, int)> rumbleHandler;

    // Everything released and forgotten (tests, a new World).
    static void Reset();

private:
    friend class InputSystem;
    friend class InputApplier;

    static constexpr int kMouseButtons = 3;
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);

    struct Finger {
        Touch touch;
        Vector2 previous;
        long long source = 0;  // the SDL finger, or -1 for the mouse
    };
    struct State {
        bool mouseHeld[kMouseButtons] = {};
        bool mouseDown[kMouseButtons] = {};
        bool mouseUp[kMouseButtons] = {};
        Vector2 mouse;
        Vector2 scroll;
        bool keyHeld[kKeys] = {};
        bool keyDown[kKeys] = {};
        bool keyUp[kKeys] = {};
        std::vector<Finger> fingers;
        std::vector<Gamepad> pads;
    };
    static State& state();
};
