#pragma once

// The automation driver's "events" command, which the app registers with the driver:
// {"cmd":"events","sink":"design"|"events"|"attribution"|"social"|"app"} answers
// {"events":[...]}: what that service stand-in was sent since the last such call, oldest first.

#include <string>

#include <nlohmann/json.hpp>

bool AnalyticsDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error);
