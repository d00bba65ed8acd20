#pragma once

// The automation driver's "pad" command, which the app registers with the driver: a game controller
// that the driver holds. {"cmd":"pad","button":"a","phase":"down"|"up"} presses or releases a button
// (a, b, x, y, back, start, dpadup, dpaddown, dpadleft, dpadright, leftshoulder, rightshoulder);
// {"cmd":"pad","axis":"righttrigger","value":0.8} sets an axis (triggers 0..1, sticks -1..1:
// leftx, lefty, rightx, righty, lefttrigger, righttrigger). The pad connects on its first use and
// stays for the run; the next frame applies each change.

#include <string>

#include <nlohmann/json.hpp>

bool PadDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error);
