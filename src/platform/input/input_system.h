// The frame-loop service that feeds Input: window events (through the SDL bridge)
// and scripted input (driver, tests) wait in one queue, and BeginFrame applies them
// so that "down" and "up" hold for exactly one frame. Created by the app (or a test)
// and added to the World; the queue itself is process-wide, like Input.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/world_system.h"
#include "platform/input/gamepad.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

class InputSystem : public WorldSystem {
public:
    SystemSlot slot() const override;
    // Applies the queued events in order. A press and a release of the same
    // button, key or finger never land in the same frame: the later one, and all
    // after it, wait for the next frame, so a quick tap is seen down, then up.
    void BeginFrame() override;

    // The primary pointer (mouse button 0, finger 0) in window pixels, origin top
    // left, y down; flipped here, once, into screen pixels (origin bottom left).
    static void QueuePointer(PointerPhase phase, float windowX, float windowY);
    // Mouse buttons 1 (right) and 2 (middle); button 0 goes through QueuePointer.
    static void QueueMouseButton(int button, bool down, float windowX, float windowY);
    // A touch-screen finger by the system's finger id, window pixels as above. The
    // first finger down while no pointer is held becomes the primary pointer.
    static void QueueFinger(long long systemFinger, PointerPhase phase, float windowX, float windowY);
    // Mouse-wheel steps this frame: y > 0 away from the player (the page moves up), x to the right.
    static void QueueScroll(float x, float y);
    static void QueueKey(KeyCode key, bool down);
    static void QueueGamepadAdded(int padId, std::string name);
    static void QueueGamepadRemoved(int padId);
    static void QueueGamepadButton(int padId, GamepadButton button, bool down);
    static void QueueGamepadAxis(int padId, GamepadAxis axis, float value);
    // Focus lost: every finger is cancelled and every key and button released.
    static void QueueReleaseAll();
    static void ClearQueue();

    // "a", "7", "space", "escape"/"esc", "return"/"enter", "up", "left", "f11"...
    // (case-insensitive); KeyCode::None when unknown.
    static KeyCode KeyFromName(std::string_view name);
    static std::string_view KeyName(KeyCode key);
};
