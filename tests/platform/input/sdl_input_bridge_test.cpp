/*
 * Builds SDL events by hand, passes them through SdlInputBridge::Handle, and checks where they end
 * up after BeginFrame. While an on-screen keyboard is open, typed text and key presses edit it;
 * otherwise key presses reach the game through Input. Characters come from SDL's text events and
 * editing keys from its key events, so a test sends both kinds in the order a window would.
 */
#include "platform/input/sdl_input_bridge.h"

#include <gtest/gtest.h>

#include <cstring>

#include <SDL2/SDL.h>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/on_screen_keyboard.h"

namespace {

// The event starts zeroed and at most size - 1 bytes are copied, so the text stays null-terminated
// even when it is cut.
SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

SDL_Event Key(SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlKeyboardTypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        OnScreenKeyboard::Reset();
        InputSystem::ClearQueue();
        Input::Reset();
    }
    void TearDown() override { SetUp(); }
    void Send(const SDL_Event& e) { SdlInputBridge::Handle(e, 540, 1170, 540, 1170); }
    InputSystem input;
};

// The text goes from "Rexx" to "Rex", to "Re" by the repeated Backspace, and back to "Rex". Were
// repeats ignored, it would end as "Rexx".
TEST_F(SdlKeyboardTypingTest, WindowTypingEditsAndEnterConfirmsTheOpenKeyboard) {
    auto keyboard = OnScreenKeyboard::Open("", 12);
    Send(Typed("Rexx"));
    Send(Key(SDL_SCANCODE_BACKSPACE));
    Send(Key(SDL_SCANCODE_BACKSPACE, true));  // a held Backspace keeps deleting
    Send(Typed("x"));
    Send(Key(SDL_SCANCODE_RETURN));
    input.BeginFrame();
    EXPECT_EQ(keyboard->text(), "Rex");
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Done);
}

// The key press for Q adds no letter itself; the text event does, so the result is "q" and not
// "qq". Confirm closes the keyboard at once, and the next press goes to the game.
TEST_F(SdlKeyboardTypingTest, TheGameSeesNoKeyPressesWhileTheKeyboardIsOpen) {
    auto keyboard = OnScreenKeyboard::Open("", 12);
    Send(Key(SDL_SCANCODE_Q));
    Send(Typed("q"));
    input.BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_EQ(keyboard->text(), "q");
    keyboard->Confirm();
    Send(Key(SDL_SCANCODE_Q));
    input.BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
}

// Text typed with no keyboard open must be dropped, not saved up: otherwise "lost" would appear in
// the session opened afterwards.
TEST_F(SdlKeyboardTypingTest, EscapeCancelsAndTypingWithoutAKeyboardGoesNowhere) {
    Send(Typed("lost"));
    input.BeginFrame();
    auto keyboard = OnScreenKeyboard::Open("Ann", 12);
    Send(Key(SDL_SCANCODE_ESCAPE));
    input.BeginFrame();
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Canceled);
    EXPECT_EQ(keyboard->text(), "Ann");
}

}  // namespace
