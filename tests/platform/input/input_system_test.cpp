/*
 * Feeds raw pointer, finger, key and gamepad events into InputSystem's static queue, lets
 * BeginFrame apply them, and asks the static Input class what a game would see in that frame. The
 * pattern throughout is queue, then Frame, then check, because nothing queued shows in Input until
 * a frame begins. A frame without new events matters too: it is what ends a one-frame edge such as
 * a button going down. The KeyNames tests at the end need no frame, as they check the plain
 * mapping between key names and key codes.
 */
#include "platform/input/input_system.h"

#include <gtest/gtest.h>

#include "platform/engine/screen.h"
#include "platform/input/input.h"

namespace {

// The queue and the Input state are static while the InputSystem is made anew for each test, so a
// fresh fixture alone does not give a fresh start.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing both here and in TearDown keeps a held key or an unread event from leaking into
        // the next test in the same process.
        Input::Reset();
        InputSystem::ClearQueue();
        // The height of 1170 is what the expected positions below are worked out from: screen y is
        // 1170 minus window y.
        Screen::SetSize(540, 1170);
    }
    void TearDown() override {
        Input::Reset();
        InputSystem::ClearQueue();
    }
    void Frame() { system.BeginFrame(); }

    InputSystem system;
};

// The frames without a queued event are the point here: the edge must vanish by itself while the
// held state stays until the release arrives.
TEST_F(InputTest, PointerIsDownOneFrameHeldThenUpOneFrame) {
    InputSystem::QueuePointer(PointerPhase::Down, 100, 200);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    InputSystem::QueuePointer(PointerPhase::Up, 100, 200);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Window y grows downwards from the top edge, so 0 becomes 1170 - 0 = 1170 and 1170 becomes 0,
// while x is kept. The touch position must be flipped in the same way as the mouse position.
TEST_F(InputTest, WindowYIsFlippedToScreenOriginBottomLeft) {
    InputSystem::QueuePointer(PointerPhase::Move, 10, 0);
    Frame();
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(10, 1170));
    InputSystem::QueuePointer(PointerPhase::Down, 10, 1170);
    Frame();
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(10, 0));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 0));
}

// A press and a release applied in one frame would leave the game no frame with the button held,
// so the release is put off to the next one. Events behind it wait as well, which keeps the queue
// in order.
TEST_F(InputTest, TapQueuedInOneFrameIsSeenDownThenUp) {
    InputSystem::QueuePointer(PointerPhase::Down, 50, 50);
    InputSystem::QueuePointer(PointerPhase::Up, 50, 50);
    InputSystem::QueueKey(KeyCode::Space, true);  // queued after the release: waits with it
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

// One pointer is followed through the phases of touch 0. The y values are flipped first: 1070
// becomes 100 and 1030 becomes 140, so the move from (100, 1070) to (130, 1030) is a delta of (30,
// 40), upwards on screen.
TEST_F(InputTest, MouseIsTouchZeroWithPhasesAndDelta) {
    InputSystem::QueuePointer(PointerPhase::Down, 100, 1070);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputSystem::QueuePointer(PointerPhase::Move, 130, 1030);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 40));
    InputSystem::QueuePointer(PointerPhase::Up, 130, 1030);
    Frame();
    // An ended touch is still listed for the frame it ends in, so that the game can read its last
    // phase, and is gone one frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The device's own finger numbers, 77 and 78, are replaced by small ids in the order the fingers
// came down. Finger 0 also drives the mouse, at y 1170 - 20 = 1150.
TEST_F(InputTest, FirstFingerIsThePrimaryPointerAndLaterFingersAreNumbered) {
    InputSystem::QueueFinger(77, PointerPhase::Down, 10, 20);
    InputSystem::QueueFinger(78, PointerPhase::Down, 30, 40);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(10, 1150));
    InputSystem::QueueFinger(78, PointerPhase::Up, 30, 40);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));  // the second finger is not the mouse
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysHaveOneFrameEdgesAndIgnoreRepeats) {
    InputSystem::QueueKey(KeyCode::A, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::anyKeyDown());
    // A second press without a release between them is what a key repeat looks like; it must not
    // raise a new down edge.
    InputSystem::QueueKey(KeyCode::A, true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    InputSystem::QueueKey(KeyCode::A, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::anyKey());
}

// Held fingers end as Canceled rather than Ended, so a game can tell a forced release from a
// lifted finger, yet mouse button and key still report their normal up edge.
TEST_F(InputTest, ReleaseAllCancelsFingersAndReleasesKeys) {
    InputSystem::QueuePointer(PointerPhase::Down, 5, 5);
    InputSystem::QueueKey(KeyCode::LeftArrow, true);
    Frame();
    InputSystem::QueueReleaseAll();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The pad's number 3 is the device's id, not an index. Adding it, pressing a button and moving an
// axis all take effect in one frame, so the queue must apply them in order. Removing the pad drops
// its held button as well.
TEST_F(InputTest, GamepadsComeAndGoAtRunTime) {
    InputSystem::QueueGamepadAdded(3, "pad");
    InputSystem::QueueGamepadButton(3, GamepadButton::A, true);
    InputSystem::QueueGamepadAxis(3, GamepadAxis::RightTrigger, 0.75f);
    Frame();
    ASSERT_EQ(Input::gamepadCount(), 1);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.75f);
    Frame();
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));
    InputSystem::QueueGamepadRemoved(3);
    Frame();
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_FALSE(Input::Rumble(1, 1, 100));  // nothing to shake
}

TEST(KeyNames, DriverNamesMapToKeys) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Letter case does not matter, digits are known both bare and with "alpha", and some keys have
    // two names. Function keys run from f1 to f12; whatever is not recognised gives None, the
    // empty string included.
    const Case cases[] = {
        {"a", KeyCode::A},          {"Z", KeyCode::Z},         {"7", KeyCode::Alpha7},   {"alpha0", KeyCode::Alpha0},
        {"space", KeyCode::Space},  {"Escape", KeyCode::Escape}, {"esc", KeyCode::Escape}, {"enter", KeyCode::Return},
        {"return", KeyCode::Return}, {"up", KeyCode::UpArrow},  {"RightArrow", KeyCode::RightArrow},
        {"f1", KeyCode::F1},        {"F12", KeyCode::F12},     {"f13", KeyCode::None},   {"f0", KeyCode::None},
        {"", KeyCode::None},        {"ab", KeyCode::None},     {"fx", KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(InputSystem::KeyFromName(c.name), c.key) << c.name;
}

// Guards the two directions against drifting apart: a key code added without a name of its own
// fails here, since the way back can give just one code for a name.
TEST(KeyNames, EveryKeyNameReadsBack) {
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        KeyCode key = static_cast<KeyCode>(k);
        EXPECT_EQ(InputSystem::KeyFromName(InputSystem::KeyName(key)), key) << InputSystem::KeyName(key);
    }
}

}  // namespace
