/*
 * Checks a command field by field and, once all of it holds, queues the finger event through
 * InputSystem and echoes the finger number in answer. A bad field sets error and returns false
 * before that point, so a refused command queues nothing.
 */
#include "platform/input/touch_driver_command.h"

#include <cmath>

#include "platform/input/input_system.h"

namespace {

constexpr int kMaxFinger = 9;
constexpr double kMaxPixels = 100000;  // as the pointer command allows

}  // namespace

bool TouchDriverCommand(const nlohmann::json& c, nlohmann::json& answer, std::string& error) {
    auto finger = c.find("finger");
    // Compared as long long, so a number too big for an int is refused instead of wrapping into
    // range; 3.0 is refused as well, not being stored as an integer.
    if (finger == c.end() || !finger->is_number_integer() || finger->get<long long>() < 0 || finger->get<long long>() > kMaxFinger)
        return error = "needs an integer 'finger' from 0 to " + std::to_string(kMaxFinger), false;
    auto phase = c.find("phase");
    const std::string p = phase != c.end() && phase->is_string() ? phase->get<std::string>() : "";
    if (p != "down" && p != "move" && p != "up") return error = "phase must be \"down\", \"move\" or \"up\"", false;
    double xy[2] = {0, 0};
    const char* names[2] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
        auto v = c.find(names[i]);
        // NaN compares false with the limit and would slip past it, hence the separate finite
        // test.
        if (v == c.end() || !v->is_number() || !std::isfinite(v->get<double>()) || std::fabs(v->get<double>()) > kMaxPixels)
            return error = "needs numbers 'x' and 'y' in window pixels, from -100000 to 100000", false;
        xy[i] = v->get<double>();
    }
    const PointerPhase phaseValue = p == "down" ? PointerPhase::Down : p == "up" ? PointerPhase::Up : PointerPhase::Move;
    InputSystem::QueueFinger(finger->get<long long>(), phaseValue, static_cast<float>(xy[0]), static_cast<float>(xy[1]));
    answer["finger"] = finger->get<long long>();
    return true;
}
