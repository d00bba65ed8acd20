/*
 * Keeps at most one open editing session and a process-wide queue of typed text and keys.
 * QueueText and QueueKey append to the queue, and ApplyQueued drains it in arrival order into the
 * session open at that moment. Confirming, canceling, opening another session and Reset end a
 * session through Close, which moves the status away from Visible once, frees the open slot and
 * switches text input off. A caller that keeps its shared pointer can still read the final text
 * and status afterwards.
 */
#include "platform/input/on_screen_keyboard.h"

#include <deque>
#include <variant>

#include "platform/engine/statics.h"

namespace {

using QueuedInput = std::variant<std::string, KeyboardKey>;

std::deque<QueuedInput>& Queue() {
    static std::deque<QueuedInput> queue;
    return queue;
}

std::shared_ptr<OnScreenKeyboard>& OpenSession() {
    static std::shared_ptr<OnScreenKeyboard> open;
    return open;
}

const bool kStaticsRegistered = Statics::Register(&OnScreenKeyboard::Reset);

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the UTF-8 character starting at `i` (1 for a stray byte, so bad input cannot stall).
size_t CharacterBytes(std::string_view text, size_t i) {
    size_t n = 1;
    while (i + n < text.size() && IsContinuation(static_cast<unsigned char>(text[i + n]))) ++n;
    return n;
}

// Counts lead bytes with their continuation bytes as one: "aé" is three bytes but two characters.
int CountCharacters(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); i += CharacterBytes(text, i)) ++count;
    return count;
}

}  // namespace

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::Open(std::string_view text, int characterLimit) {
    (void)kStaticsRegistered;
    // Closed while it still holds the slot, so the handler sees false for the old session and then
    // true for the new one.
    if (auto previous = OpenSession()) previous->Close(KeyboardStatus::Canceled);
    auto session = std::make_shared<OnScreenKeyboard>();
    session->characterLimit_ = characterLimit > 0 ? characterLimit : 0;
    // Type reads the limit, so the limit is set first: "héllo" with limit 3 becomes "hél", which
    // is four bytes.
    session->Type(text);
    OpenSession() = session;
    if (textInputHandler) textInputHandler(true);
    return session;
}

bool OnScreenKeyboard::visible() { return OpenSession() != nullptr; }

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::current() { return OpenSession(); }

int OnScreenKeyboard::length() const { return CountCharacters(text_); }

void OnScreenKeyboard::Type(std::string_view utf8) {
    if (status_ != KeyboardStatus::Visible) return;
    int count = length();
    for (size_t i = 0; i < utf8.size();) {
        size_t n = CharacterBytes(utf8, i);
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        bool control = lead < 0x20 || lead == 0x7F;
        // A sequence that starts with a continuation byte has lost its lead byte; it is skipped,
        // which keeps text_ starting on a character for Backspace.
        if (!control && !IsContinuation(lead)) {
            if (characterLimit_ > 0 && count >= characterLimit_) return;
            text_.append(utf8.substr(i, n));
            ++count;
        }
        i += n;
    }
}

void OnScreenKeyboard::Backspace() {
    if (status_ != KeyboardStatus::Visible || text_.empty()) return;
    // Walks back to the lead byte so a whole character goes: in "aé" i moves from 2 to 1, and the
    // erase leaves "a".
    size_t i = text_.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text_[i]))) --i;
    text_.erase(i);
}

void OnScreenKeyboard::Confirm() { Close(KeyboardStatus::Done); }

void OnScreenKeyboard::Cancel() { Close(KeyboardStatus::Canceled); }

void OnScreenKeyboard::Close(KeyboardStatus status) {
    // The first ending wins: a confirmed session stays Done even if it is canceled later.
    if (status_ != KeyboardStatus::Visible) return;
    status_ = status;
    if (OpenSession().get() != this) return;
    // The slot may hold the last reference, so no member is touched after this.
    OpenSession().reset();
    if (textInputHandler) textInputHandler(false);
}

void OnScreenKeyboard::QueueText(std::string utf8) { Queue().emplace_back(std::move(utf8)); }

void OnScreenKeyboard::QueueKey(KeyboardKey key) { Queue().emplace_back(key); }

void OnScreenKeyboard::ApplyQueued() {
    auto& queue = Queue();
    while (!queue.empty()) {
        QueuedInput input = std::move(queue.front());
        queue.pop_front();
        // Held by value: confirming closes the session while it is still being edited here.
        std::shared_ptr<OnScreenKeyboard> session = OpenSession();
        // Input behind an Enter or Escape in the same batch ends up here and is dropped, unless
        // another session has opened meanwhile.
        if (!session) continue;
        if (auto* text = std::get_if<std::string>(&input)) {
            session->Type(*text);
            continue;
        }
        switch (std::get<KeyboardKey>(input)) {
            case KeyboardKey::Backspace: session->Backspace(); break;
            case KeyboardKey::Enter: session->Confirm(); break;
            case KeyboardKey::Escape: session->Cancel(); break;
        }
    }
}

void OnScreenKeyboard::Reset() {
    Queue().clear();
    if (auto session = OpenSession()) session->Close(KeyboardStatus::Canceled);
}
