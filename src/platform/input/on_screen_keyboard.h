#pragma once
// The system's on-screen keyboard, as a phone offers it: Open hands out one editing session filled
// with a text and limited to a number of characters; the player types, deletes, confirms or cancels,
// and whoever opened it polls its status and reads its text. On the desktop the typed characters are
// the window's text input (queued by the SDL bridge or the driver) and Backspace, Enter and Escape
// edit, confirm and cancel; the InputSystem applies the queue at the start of each frame. One
// session is open at a time; opening another cancels the one before. Process-wide.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class KeyboardStatus { Visible, Done, Canceled };
enum class KeyboardKey { Backspace, Enter, Escape };

class OnScreenKeyboard {
public:
    // A new visible session showing `text` cut to `characterLimit` characters (0: no limit).
    static std::shared_ptr<OnScreenKeyboard> Open(std::string_view text, int characterLimit = 0);
    // Whether a session is open, i.e. the keyboard is on screen.
    static bool visible();
    // The open session, or null.
    static std::shared_ptr<OnScreenKeyboard> current();

    const std::string& text() const { return text_; }
    KeyboardStatus status() const { return status_; }
    int characterLimit() const { return characterLimit_; }
    // Characters (not bytes) of the text.
    int length() const;

    // Edits of an open session; a closed one ignores them. Typed control characters are dropped and
    // characters past the limit refused, as a phone's keyboard does.
    void Type(std::string_view utf8);
    void Backspace();
    void Confirm();
    void Cancel();

    // Input on its way to the open session, in the order it arrived; applied by ApplyQueued at the
    // start of a frame and dropped when no session is open by then.
    static void QueueText(std::string utf8);
    static void QueueKey(KeyboardKey key);
    static void ApplyQueued();

    // Switches the window's text input on while a session is open (set by the SDL bridge).
    static inline std::function<void(bool on)> textInputHandler;

    // No session and nothing queued (tests, a new World).
    static void Reset();

private:
    void Close(KeyboardStatus status);

    std::string text_;
    KeyboardStatus status_ = KeyboardStatus::Visible;
    int characterLimit_ = 0;
};
