/*
 * Checks that GlobalLockedInput blocks and restores clicks on a real canvas button. The fixture
 * builds the button and counts its clicks; Tap feeds pointer events straight to the EventSystem,
 * so a test sees the lock's effect as a changed or unchanged count.
 */
#include "ui/global_locked_input.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

class GlobalLockedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Screen::SetSize(1000, 2000);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Button", canvas->transform());
        go->AddComponent<RectTransform>()->sizeDelta = Vector2(200, 100);
        go->AddComponent<Image>();
        go->AddComponent<Button>()->AddListener([this] { ++clicks; });
        world.Frame(1.0f / 60);
    }
    // The lock is switched through static calls and the screen size is static too, so both are put
    // back for later tests.
    void TearDown() override {
        Statics::ResetAll();
        Screen::SetSize(540, 1170);
    }
    // Presses and releases at the centre of the 1000 x 2000 screen, where the button lies.
    void Tap() {
        events.ProcessPointer({{500, 1000}, true});
        events.ProcessPointer({{500, 1000}, false});
    }

    World world;
    EventSystem events;
    int clicks = 0;
};

}  // namespace

TEST_F(GlobalLockedInputTest, LockedInterfaceIgnoresTouches) {
    GlobalLockedInput::DisabledInterfaceInputSystem();
    Tap();
    EXPECT_EQ(clicks, 0);
    GlobalLockedInput::EnabledInterfaceInputSystem();
    // The same tap now counts, which proves that the first one was held back by the lock and did
    // not simply miss the button.
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GlobalLockedInputTest, OneEnableUndoesAnyNumberOfDisables) {
    GlobalLockedInput::DisabledInterfaceInputSystem();
    // A lock that counted its calls would still be closed after the single enable below.
    GlobalLockedInput::DisabledInterfaceInputSystem();
    EXPECT_FALSE(GlobalLockedInput::IsInterfaceInputEnabled());
    GlobalLockedInput::EnabledInterfaceInputSystem();
    EXPECT_TRUE(GlobalLockedInput::IsInterfaceInputEnabled());
    Tap();
    EXPECT_EQ(clicks, 1);
}
