#pragma once

// The automation driver's "touch" command, which the app registers with the driver: a touch-screen
// finger beside the pointer. {"cmd":"touch","finger":N,"phase":"down"|"move"|"up","x":X,"y":Y}
// (N from 0 to 9, window pixels with the origin at the top left) puts finger N down, moves it or
// lifts it; a finger that comes down while the pointer is held is a second finger, so a script can
// hold the throttle with the pointer and tap with a finger. The next frame applies each change.

#include <string>

#include <nlohmann/json.hpp>

bool TouchDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error);
