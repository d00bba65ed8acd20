/*
 * Checks the on-screen keyboard's editing rules and the driver command that types into it. Open
 * hands out a session whose Type, Backspace and Confirm act at once, while QueueText, QueueKey and
 * the driver command wait until InputSystem::BeginFrame applies them in order. A session starts
 * Visible and ends as Done or Canceled, after which its text and status stay fixed. The open
 * keyboard, its queue and the text input handler are static, so the fixture resets them around
 * each test.
 */
#include "platform/input/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/input/keyboard_driver_command.h"

namespace {

class OnScreenKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { OnScreenKeyboard::Reset(); }
    void TearDown() override {
        OnScreenKeyboard::Reset();
        // One test installs a lambda that captures a local vector by reference; it is dropped here
        // so that a later Open cannot call it after that vector is gone.
        OnScreenKeyboard::textInputHandler = nullptr;
    }
    // What a frame does with the queued typing.
    void Frame() { input.BeginFrame(); }
    InputSystem input;
};

TEST_F(OnScreenKeyboardTest, EnterConfirmsTheTypedTextAndClosesTheKeyboard) {
    auto keyboard = OnScreenKeyboard::Open("Player1234", 12);
    EXPECT_TRUE(OnScreenKeyboard::visible());
    // "Player1234" has ten characters, so ten Backspaces leave it empty before "Rex" is typed. The
    // result depends on text and keys sharing one order.
    for (int i = 0; i < 10; ++i) OnScreenKeyboard::QueueKey(KeyboardKey::Backspace);
    OnScreenKeyboard::QueueText("Rex");
    OnScreenKeyboard::QueueKey(KeyboardKey::Enter);
    OnScreenKeyboard::QueueText("late");  // after the keyboard closed: nobody takes it
    Frame();
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Done);
    EXPECT_EQ(keyboard->text(), "Rex");
    EXPECT_FALSE(OnScreenKeyboard::visible());
}

// Cancelling does not roll back the text: "Ann" plus "ie" stays "Annie", and it is for the caller
// to look at the status. A later Confirm cannot turn Canceled into Done.
TEST_F(OnScreenKeyboardTest, EscapeCancelsAndLaterEditsAreIgnored) {
    auto keyboard = OnScreenKeyboard::Open("Ann", 12);
    OnScreenKeyboard::QueueText("ie");
    OnScreenKeyboard::QueueKey(KeyboardKey::Escape);
    Frame();
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Canceled);
    keyboard->Type("x");
    keyboard->Confirm();
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Canceled);
    EXPECT_EQ(keyboard->text(), "Annie");
}

// The limit counts UTF-8 characters, so a name with accents gets as many letters as one without. A
// limit of 0 means no limit.
TEST_F(OnScreenKeyboardTest, LimitCountsCharactersNotBytesAndDropsControlCharacters) {
    struct Case {
        std::string start;
        int limit;
        std::vector<std::string> typed;
        std::string text;
    };
    // In the first case 6 + 8 characters make 14, so the last two are dropped. Mind the hex
    // escapes when adding cases: one runs on through every hex digit after it, so a letter from a
    // to f straight after an escape would become part of it.
    const std::vector<Case> cases = {
        {"", 12, {"Player", "12345678"}, "Player123456"},     // cut at twelve
        {"ThirteenChars", 12, {}, "ThirteenChar"},            // the opening text obeys it too
        {"", 3, {"\xC3\xA9t\xC3\xA9", "x"}, "\xC3\xA9t\xC3\xA9"},  // "été": three characters, five bytes
        {"", 12, {"a\tb\nc\x7F"}, "abc"},
        {"", 0, {"no limit at all here"}, "no limit at all here"},
    };
    for (const Case& c : cases) {
        auto keyboard = OnScreenKeyboard::Open(c.start, c.limit);
        for (const std::string& t : c.typed) keyboard->Type(t);
        EXPECT_EQ(keyboard->text(), c.text) << "start '" << c.start << "' limit " << c.limit;
    }
}

// The euro sign is three bytes, and one Backspace must take all of them, or a broken UTF-8
// sequence would be left behind. Backspace on empty text does nothing, and typing still works
// afterwards.
TEST_F(OnScreenKeyboardTest, BackspaceRemovesWholeCharactersAndStopsAtEmpty) {
    auto keyboard = OnScreenKeyboard::Open("a\xE2\x82\xAC", 12);  // "a€"
    keyboard->Backspace();
    EXPECT_EQ(keyboard->text(), "a");
    keyboard->Backspace();
    keyboard->Backspace();
    EXPECT_EQ(keyboard->text(), "");
    keyboard->Type("b");
    EXPECT_EQ(keyboard->text(), "b");
}

TEST_F(OnScreenKeyboardTest, OpeningAgainCancelsTheFirstSessionAndTextInputFollowsTheKeyboard) {
    std::vector<bool> textInput;
    OnScreenKeyboard::textInputHandler = [&](bool on) { textInput.push_back(on); };
    auto first = OnScreenKeyboard::Open("one", 12);
    auto second = OnScreenKeyboard::Open("two", 12);
    EXPECT_EQ(first->status(), KeyboardStatus::Canceled);
    EXPECT_EQ(OnScreenKeyboard::current(), second);
    second->Confirm();
    EXPECT_FALSE(OnScreenKeyboard::visible());
    // Just the first and last calls are checked, so the handler may or may not be switched off and
    // on again while the second session takes over.
    EXPECT_EQ(textInput.back(), false);
    EXPECT_EQ(textInput.front(), true);
}

TEST_F(OnScreenKeyboardTest, DriverTypeQueuesForTheNextFrameAndNeedsAnOpenKeyboard) {
    nlohmann::json answer;
    std::string error;
    EXPECT_FALSE(KeyboardDriverCommand({{"cmd", "type"}, {"text", "Rex"}}, answer, error));
    EXPECT_NE(error.find("no on-screen keyboard"), std::string::npos);

    auto keyboard = OnScreenKeyboard::Open("Old", 12);
    error.clear();
    // Each of these is refused for its own reason: two ways of closing at once, a flag that is not
    // a boolean, a text that is not a string, and a negative count.
    for (const nlohmann::json& bad : {nlohmann::json{{"text", "x"}, {"enter", true}, {"escape", true}},
                                      nlohmann::json{{"enter", "yes"}}, nlohmann::json{{"text", 7}},
                                      nlohmann::json{{"backspace", -1}}}) {
        error.clear();
        EXPECT_FALSE(KeyboardDriverCommand(bad, answer, error)) << bad.dump();
        EXPECT_FALSE(error.empty()) << bad.dump();
    }
    // The answer holds the text as it was before the queued edits, hence "Old", and the keyboard
    // stays Visible until the frame. The edits then run as backspaces, text, enter, whatever order
    // the JSON object keeps its keys in.
    ASSERT_TRUE(KeyboardDriverCommand({{"backspace", 3}, {"text", "Rex"}, {"enter", true}}, answer, error)) << error;
    EXPECT_EQ(answer["text"], "Old");
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Visible);
    Frame();
    EXPECT_EQ(keyboard->text(), "Rex");
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Done);
}

// The session has no character limit, so that the driver's own bounds of 1000 backspaces and 4096
// bytes of text are what is tested. The huge counts guard against narrowing before the check:
// 4294967296 is 2^32, which would become 0 in a 32-bit int, and 18446744073709551615 would become
// -1 as a signed 64-bit one.
TEST_F(OnScreenKeyboardTest, DriverTypeRefusesCountsAndTextsBeyondItsBounds) {
    auto keyboard = OnScreenKeyboard::Open("Old", 0);
    nlohmann::json answer;
    struct Case {
        nlohmann::json command;
        const char* mentions;
    } cases[] = {
        {{{"backspace", 1001}}, "1000"},
        {{{"backspace", 2147483647}}, "1000"},
        {{{"backspace", 4294967296LL}}, "1000"},
        {{{"backspace", 18446744073709551615ULL}}, "1000"},
        {{{"backspace", 2.5}}, "1000"},
        {{{"text", std::string(4097, 'a')}}, "4096"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The command is cut to 80 characters in the message because one case carries 4097
        // letters.
        EXPECT_FALSE(KeyboardDriverCommand(c.command, answer, error)) << c.command.dump().substr(0, 80);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    Frame();
    EXPECT_EQ(keyboard->text(), "Old") << "a refused command queues nothing";
    std::string error;
    // Both bounds are inclusive. The 1000 backspaces run far past the three letters of "Old",
    // which is harmless because they stop at empty.
    ASSERT_TRUE(KeyboardDriverCommand({{"backspace", 1000}, {"text", std::string(4096, 'b')}}, answer, error)) << error;
    Frame();
    EXPECT_EQ(keyboard->text(), std::string(4096, 'b'));
}

}  // namespace
