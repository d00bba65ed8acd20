#include "platform/input/keyboard_driver_command.h"

#include "platform/input/on_screen_keyboard.h"

namespace {

// A flag that may be left out; false with `error` when it is there but not true or false.
bool Flag(const nlohmann::json& command, const char* name, bool& out, std::string& error) {
    out = false;
    if (!command.contains(name)) return true;
    if (!command[name].is_boolean()) return error = std::string("'") + name + "' must be true or false", false;
    out = command[name].get<bool>();
    return true;
}

}  // namespace

bool KeyboardDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error) {
    bool enter = false, escape = false;
    if (!Flag(command, "enter", enter, error) || !Flag(command, "escape", escape, error)) return false;
    if (command.contains("text") && !command["text"].is_string()) return error = "'text' must be a string", false;
    if (command.contains("backspace") && (!command["backspace"].is_number_integer() || command["backspace"].get<int>() < 0))
        return error = "'backspace' must be a count of presses", false;
    if (enter && escape) return error = "'enter' and 'escape' cannot both be set", false;
    auto session = OnScreenKeyboard::current();
    if (!session) return error = "no on-screen keyboard is open", false;

    for (int i = command.value("backspace", 0); i > 0; --i) OnScreenKeyboard::QueueKey(KeyboardKey::Backspace);
    if (command.contains("text")) OnScreenKeyboard::QueueText(command["text"].get<std::string>());
    if (enter) OnScreenKeyboard::QueueKey(KeyboardKey::Enter);
    if (escape) OnScreenKeyboard::QueueKey(KeyboardKey::Escape);
    // What the keyboard shows before these reach it (they land on the next frame).
    answer["text"] = session->text();
    answer["characterLimit"] = session->characterLimit();
    return true;
}
