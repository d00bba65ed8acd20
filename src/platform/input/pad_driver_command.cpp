/*
 * Turns one JSON command into queued gamepad events for a virtual pad with a fixed id. A button
 * request is looked for before an axis request, and each is checked completely before anything is
 * queued, so a rejected command neither connects the pad nor moves it. The answer echoes the name
 * that was accepted.
 */
#include "platform/input/pad_driver_command.h"

#include <cmath>
#include <utility>

#include "platform/input/input_system.h"

namespace {

// Far from the ids SDL gives real pads, which count up from 0.
constexpr int kDriverPadId = 9000;

constexpr std::pair<const char*, GamepadButton> kButtons[] = {
    {"a", GamepadButton::A},
    {"b", GamepadButton::B},
    {"x", GamepadButton::X},
    {"y", GamepadButton::Y},
    {"back", GamepadButton::Back},
    {"start", GamepadButton::Start},
    {"leftshoulder", GamepadButton::LeftShoulder},
    {"rightshoulder", GamepadButton::RightShoulder},
    {"dpadup", GamepadButton::DpadUp},
    {"dpaddown", GamepadButton::DpadDown},
    {"dpadleft", GamepadButton::DpadLeft},
    {"dpadright", GamepadButton::DpadRight},
};
constexpr std::pair<const char*, GamepadAxis> kAxes[] = {
    {"leftx", GamepadAxis::LeftX},       {"lefty", GamepadAxis::LeftY},
    {"rightx", GamepadAxis::RightX},     {"righty", GamepadAxis::RightY},
    {"lefttrigger", GamepadAxis::LeftTrigger}, {"righttrigger", GamepadAxis::RightTrigger},
};

// Process-wide, so the added event is queued by the first valid command and not repeated by later
// ones.
bool connected = false;

void Connect() {
    if (connected) return;
    InputSystem::QueueGamepadAdded(kDriverPadId, "Driver pad");
    connected = true;
}

}  // namespace

bool PadDriverCommand(const nlohmann::json& c, nlohmann::json& answer, std::string& error) {
    // Gives false both for a missing field and for one that is not a string, so a numeric "button"
    // falls through to the axis check.
    auto text = [&](const char* field, std::string& out) {
        auto it = c.find(field);
        if (it == c.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    std::string name;
    if (text("button", name)) {
        std::string phase;
        if (!text("phase", phase) || (phase != "down" && phase != "up"))
            return error = "phase must be \"down\" or \"up\"", false;
        // Names are compared exactly, including case: "a" matches, "A" is reported as unknown.
        for (const auto& [buttonName, button] : kButtons) {
            if (name != buttonName) continue;
            // Queued ahead of the button, so the pad exists by the time its first press is
            // applied.
            Connect();
            InputSystem::QueueGamepadButton(kDriverPadId, button, phase == "down");
            answer["button"] = name;
            return true;
        }
        return error = "unknown pad button '" + name + "'", false;
    }
    if (text("axis", name)) {
        auto value = c.find("value");
        if (value == c.end() || !value->is_number()) return error = "needs a number 'value'", false;
        const double v = value->get<double>();
        // Triggers have no negative half: -0.5 is accepted for "leftx" but refused for
        // "lefttrigger". An unknown name gets the stick range here and is rejected by the lookup
        // below.
        const bool trigger = name == "lefttrigger" || name == "righttrigger";
        if (!std::isfinite(v) || v > 1 || v < (trigger ? 0 : -1))
            return error = std::string("'value' must be from ") + (trigger ? "0" : "-1") + " to 1", false;
        for (const auto& [axisName, axis] : kAxes) {
            if (name != axisName) continue;
            Connect();
            InputSystem::QueueGamepadAxis(kDriverPadId, axis, static_cast<float>(v));
            answer["axis"] = name;
            return true;
        }
        return error = "unknown pad axis '" + name + "'", false;
    }
    return error = "needs a 'button' with a 'phase', or an 'axis' with a 'value'", false;
}
