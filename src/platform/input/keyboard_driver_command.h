#pragma once

// The automation driver's "type" command, which the app registers with the driver:
// {"cmd":"type","text":"Rex","backspace":N,"enter":true|"escape":true} queues N presses of Backspace,
// then the text, then Enter (confirm) or Escape (cancel) for the open on-screen keyboard, through the
// same queue as the window's typing; the next frame applies them. Fails when no keyboard is open.

#include <string>

#include <nlohmann/json.hpp>

bool KeyboardDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error);
