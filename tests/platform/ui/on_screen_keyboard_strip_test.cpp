/*
 * Opens the on-screen keyboard and checks that the strip shows its text, count and caret, and that
 * its Done button confirms the entry. The strip picks up keyboard changes during world.Frame, so a
 * test runs a frame between changing the keyboard and looking at the strip.
 */
#include "platform/ui/on_screen_keyboard_strip.h"

#include <gtest/gtest.h>

#include "platform/input/on_screen_keyboard.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

class OnScreenKeyboardStripTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The keyboard is global state, so it is reset before the strip is created and again in
        // TearDown.
        OnScreenKeyboard::Reset();
        view = OnScreenKeyboardStrip::Create();
    }
    void TearDown() override {
        OnScreenKeyboard::Reset();
        UiFixture::TearDown();
    }
    GameObject* Part(const char* path) { return world.FindPath(std::string("OnScreenKeyboard/Strip/") + path); }
    float CaretX() { return Part("Field/Caret")->GetComponent<RectTransform>()->anchoredPosition.x; }

    OnScreenKeyboardStrip* view = nullptr;
};

TEST_F(OnScreenKeyboardStripTest, ShowsTheTypedTextAndCountOnlyWhileTheKeyboardIsOpen) {
    world.Frame(1.0f / 60);
    EXPECT_FALSE(view->strip()->activeSelf());

    auto keyboard = OnScreenKeyboard::Open("Rex", 12);
    world.Frame(1.0f / 60);
    EXPECT_TRUE(view->strip()->activeSelf());
    EXPECT_EQ(Part("Field/Typed")->GetComponent<Text>()->text, "Rex");
    EXPECT_EQ(Part("Field/Counter")->GetComponent<Text>()->text, "3/12");
    const float afterRex = CaretX();
    keyboard->Type("ington");
    world.Frame(1.0f / 60);
    // Only the direction is compared, because the exact caret position depends on glyph widths.
    EXPECT_GT(CaretX(), afterRex);  // the caret follows the end of the text

    keyboard->Cancel();
    world.Frame(1.0f / 60);
    EXPECT_FALSE(view->strip()->activeSelf());
}

TEST_F(OnScreenKeyboardStripTest, DoneConfirmsTheKeyboard) {
    auto keyboard = OnScreenKeyboard::Open("Ann", 12);
    world.Frame(1.0f / 60);
    Part("Done")->GetComponent<Button>()->Click();
    // No frame runs after the click, so Done must confirm the keyboard at once.
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Done);
    EXPECT_EQ(keyboard->text(), "Ann");
}

}  // namespace
