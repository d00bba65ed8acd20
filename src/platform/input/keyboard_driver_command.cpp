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
    // Each press and character is queued on its own: the bounds keep a script's mistake small.
    constexpr size_t kMaxTextBytes = 4096;
    constexpr long long kMaxBackspaces = 1000;
    if (command.contains("text") && !command["text"].is_string()) return error = "'text' must be a string", false;
    if (command.contains("text") && command["text"].get_ref<const std::string&>().size() > kMaxTextBytes)
        return error = "'text' is at most " + std::to_string(kMaxTextBytes) + " bytes", false;
    long long backspaces = 0;
    if (command.contains("backspace")) {
        const auto& count = command["backspace"];
        bool fits = count.is_number_unsigned() ? count.get<unsigned long long>() <= kMaxBackspaces
                                               : count.is_number_integer() && count.get<long long>() >= 0 && count.get<long long>() <= kMaxBackspaces;
        if (!fits) return error = "'backspace' must be a count of presses from 0 to " + std::to_string(kMaxBackspaces), false;
        backspaces = count.get<long long>();
    }
    if (enter && escape) return error = "'enter' and 'escape' cannot both be set", false;
    auto session = OnScreenKeyboard::current();
    if (!session) return error = "no on-screen keyboard is open", false;

    for (long long i = backspaces; i > 0; --i) OnScreenKeyboard::QueueKey(KeyboardKey::Backspace);
    if (command.contains("text")) OnScreenKeyboard::QueueText(command["text"].get<std::string>());
    if (enter) OnScreenKeyboard::QueueKey(KeyboardKey::Enter);
    if (escape) OnScreenKeyboard::QueueKey(KeyboardKey::Escape);
    // What the keyboard shows before these reach it (they land on the next frame).
    answer["text"] = session->text();
    answer["characterLimit"] = session->characterLimit();
    return true;
}
