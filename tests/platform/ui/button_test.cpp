/*
 * Drives a button through pointer events and direct clicks, and checks its selection state, image
 * tint and click count. A press followed by a release at the same point makes a click, while tints
 * move only as world frames run. The fixture's listener adds one per click, so the counter shows
 * how often listeners were called.
 */
#include "platform/ui/button.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "ui_fixture.h"

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* go = Box("Play", {0, 0}, {200, 100});
        image = go->GetComponent<Image>();
        button = go->AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
        world.Frame(1.0f / 60);
    }
    void Frame(float seconds) { world.Frame(seconds); }

    EventSystem events;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    const Vector2 centre{500, 1000};
    // Red channel of the tint expected when pressed; the disabled tint is expected to share it.
    const float pressed = 200.0f / 255;
};

TEST_F(ButtonTest, PressTintFadesOverATenthOfASecondInUnscaledTime) {
    Time::timeScale = 0;  // a paused game still animates its buttons
    EXPECT_EQ(image->tint(), Color::white);
    events.ProcessPointer({centre, true});
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    Frame(0.05f);
    // The fade starts from white, so after 0.05 of its 0.1 seconds red is (1 + 0.784) / 2, about
    // 0.892.
    const float half = (1 + pressed) / 2;
    EXPECT_NEAR(image->tint().r, half, 1e-4);
    EXPECT_NEAR(image->tint().a, 1, 1e-6);
    Frame(0.05f);
    EXPECT_NEAR(image->tint().r, pressed, 1e-4);
    // Running far past the fade's end must not overshoot the target.
    Frame(0.5f);
    EXPECT_NEAR(image->tint().r, pressed, 1e-4);

    events.ProcessPointer({centre, false});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentState(), SelectionState::Selected);  // the tapped button keeps the selection
    Frame(0.1f);
    EXPECT_NEAR(image->tint().r, 245.0f / 255, 1e-4);
    Time::timeScale = 1;
}

TEST_F(ButtonTest, DisabledTintAndNoClicks) {
    button->interactable = false;
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    EXPECT_NEAR(image->tint().r, pressed, 1e-4);
    EXPECT_NEAR(image->tint().a, 128.0f / 255, 1e-4);
    events.ProcessPointer({centre, true});
    events.ProcessPointer({centre, false});
    // A direct call has to respect the disabled state as well, not just the pointer path.
    button->Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, GroupThatIsNotInteractableDisablesTheButton) {
    // The group sits on the canvas object, above the button, and takes effect without a frame in
    // between.
    canvasObject->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    events.ProcessPointer({centre, true});
    events.ProcessPointer({centre, false});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, MultiplierScalesTheStateColour) {
    button->colorMultiplier = 2;
    button->normalColor = Color(0.25f, 0.5f, 0.5f, 0.5f);
    // With no fade, a single frame reaches the target. Doubling applies to alpha too: 0.25 becomes
    // 0.5 and 0.5 becomes 1.
    button->fadeDuration = 0;
    Frame(1.0f / 60);
    EXPECT_EQ(image->tint(), Color(0.5f, 1, 1, 1));
    EXPECT_EQ(image->DrawColor(), Color(0.5f, 1, 1, 1));
}

TEST_F(ButtonTest, ListenersMayAddListenersWhileClicked) {
    // A listener added during a click first runs on the next one. The first click counts 1; the
    // second adds 1 + 10 to make 12, and the listener it adds stays silent.
    button->AddListener([this] { button->AddListener([this] { clicks += 10; }); });
    button->Click();
    EXPECT_EQ(clicks, 1);
    button->Click();
    EXPECT_EQ(clicks, 12);
}
