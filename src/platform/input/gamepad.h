// The state of one game controller as Input reports it: buttons and axes in the
// standard controller layout. Value type, rebuilt by the InputSystem each frame.
#pragma once

#include <array>
#include <string>

enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count,
};

// Sticks -1..1 (y up positive), triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct Gamepad {
    int id = -1;  // stable for as long as the pad stays connected
    std::string name;
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> held{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> down{};  // this frame
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> up{};    // this frame
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
};
