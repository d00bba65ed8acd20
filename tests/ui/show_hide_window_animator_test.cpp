/*
 * Checks the show and hide animations of ShowHideWindowAnimator frame by frame: duration, opacity,
 * touch handling and curves. The fixture's frames last 1/64 s, so progress lands on exact
 * fractions and frame counts can be compared exactly. ShowWindow and HideWindow take their first
 * step inside the call, and later frames carry on until the showWindow or hideWindow flag drops.
 * Initialization has to come first, as it puts the panel in its hidden state.
 */
#include "ui/show_hide_window_animator.h"

#include "platform/engine/transform.h"
#include "window_fixture.h"

using ShowHideWindowAnimatorTest = WindowFixture;

TEST_F(ShowHideWindowAnimatorTest, InitializationLeavesThePanelInvisibleAndInert) {
    ShowHideWindowAnimator* a = Panel("Window");
    a->Initialization();
    EXPECT_EQ(a->windowGroup->alpha, 0);
    EXPECT_TRUE(Inert(a));
}

// Each animation lasts its time plus one frame: the test comes before the step, and the end state
// arrives in the frame after the progress has passed its end.
TEST_F(ShowHideWindowAnimatorTest, AnimationTakesItsTimePlusOneFrame) {
    struct Case {
        bool show;
        float seconds;
        int frames;
    };
    // Half a second is 32 steps of 1/64 s. The call takes step 1, frame 31 reaches exactly 1,
    // frame 32 goes past it and frame 33 sets the end state. A quarter second gives 16 + 1 = 17 in
    // the same way.
    for (Case c : {Case{true, 0.5f, 33}, Case{true, 0.25f, 17}, Case{false, 0.25f, 17}, Case{false, 0.5f, 33}}) {
        SCOPED_TRACE(testing::Message() << (c.show ? "show " : "hide ") << c.seconds);
        ShowHideWindowAnimator* a = Panel("Window");
        a->Initialization();
        if (c.show) {
            a->timeForShowWindow = c.seconds;
            a->ShowWindow();
            EXPECT_FLOAT_EQ(a->dTimer, kFrame / c.seconds);  // the first step runs at once
            int frames = FramesUntil([a] { return !a->showWindow; });
            EXPECT_EQ(frames, c.frames);
            EXPECT_TRUE(Live(a));
        } else {
            a->timeForHideWindow = c.seconds;
            // The hide is measured from a fully shown panel, so the show is played to its end
            // first.
            a->ShowWindow();
            FramesUntil([a] { return !a->showWindow; });
            a->HideWindow();
            EXPECT_TRUE(Inert(a));  // stops taking touches the moment it starts to close
            int frames = FramesUntil([a] { return !a->hideWindow; });
            EXPECT_EQ(frames, c.frames);
            EXPECT_EQ(a->windowGroup->alpha, 0);
        }
    }
}

TEST_F(ShowHideWindowAnimatorTest, PanelTakesNoTouchesUntilTheShowHasFinished) {
    ShowHideWindowAnimator* a = Panel("Window");
    a->Initialization();
    a->ShowWindow();
    float lastAlpha = a->windowGroup->alpha;
    // Frame 32 is the last one still inert: progress has passed 1 by then, but the end state is
    // set in the frame after the loop.
    for (int n = 1; n <= 32; ++n) {
        Frame();
        ASSERT_TRUE(Inert(a)) << "frame " << n;
        EXPECT_GE(a->windowGroup->alpha, lastAlpha);
        EXPECT_LE(a->windowGroup->alpha, 1);  // the overshooting progress never shows as opacity
        lastAlpha = a->windowGroup->alpha;
    }
    Frame();
    EXPECT_TRUE(Live(a));
}

TEST_F(ShowHideWindowAnimatorTest, CurvesDriveTheRootByProgress) {
    ShowHideWindowAnimator* a = Panel("Window");
    a->showCurveScale = Curve::Linear(0, 0.5f, 1, 1);
    a->showCurvePositionY = Curve::Linear(0, -400, 1, 0);
    a->showCurveRotation = Curve::Linear(0, 90, 1, 0);
    a->hideCurveScale = Curve::Linear(0, 1, 1, 0);
    a->hideCurvePositionX = Curve::Linear(0, 0, 1, 300);
    a->Initialization();
    a->ShowWindow();
    // The step inside ShowWindow plus 15 frames make 16 of 32. Halfway, scale is 0.5 + 0.5 * 0.5 =
    // 0.75, y is -400 / 2 = -200 and the angle 90 / 2 = 45.
    for (int n = 0; n < 15; ++n) Frame();  // progress 16/32
    Transform* root = a->windowsRoot;
    EXPECT_FLOAT_EQ(a->dTimer, 0.5f);
    EXPECT_FLOAT_EQ(a->windowGroup->alpha, 0.5f);
    EXPECT_NEAR(root->localScale().x, 0.75f, 1e-5);
    EXPECT_NEAR(root->localScale().y, 0.75f, 1e-5);
    EXPECT_EQ(root->localScale().z, 1);
    EXPECT_NEAR(root->localPosition().y, -200, 1e-3);
    EXPECT_NEAR(root->localEulerAngles().z, 45, 1e-3);

    FramesUntil([a] { return !a->showWindow; });
    a->timeForHideWindow = 0.25f;
    a->HideWindow();  // the hide's curves run on 1 - progress: 0 as it starts, 1 as it ends
    // Four steps of 1/16 leave progress at 0.75, so the curves are read at 0.25: scale 1 - 0.25 =
    // 0.75 and x 300 * 0.25 = 75.
    for (int n = 0; n < 3; ++n) Frame();  // progress 1 - 4/16
    EXPECT_FLOAT_EQ(a->dTimer, 0.75f);
    EXPECT_NEAR(root->localScale().x, 0.75f, 1e-5);
    EXPECT_NEAR(root->localPosition().x, 75, 1e-3);
}

TEST_F(ShowHideWindowAnimatorTest, NothingMovesWhileTheTimeScaleIsZero) {
    ShowHideWindowAnimator* a = Panel("Window");
    a->Initialization();
    Time::timeScale = 0;
    // Needed before ShowWindow: its immediate step uses the current frame time, which is zero only
    // once a frame has run at the new time scale.
    Frame();
    a->ShowWindow();
    for (int n = 0; n < 100; ++n) Frame();
    EXPECT_EQ(a->dTimer, 0);
    EXPECT_EQ(a->windowGroup->alpha, 0);
    EXPECT_TRUE(a->showWindow);
    Time::timeScale = 1;
    // The show was held, not cancelled, and completes once time runs again.
    EXPECT_GT(FramesUntil([a] { return !a->showWindow; }), 0);
}

TEST_F(ShowHideWindowAnimatorTest, ClosingMidShowEndsHidden) {
    ShowHideWindowAnimator* a = Panel("Window");
    a->Initialization();
    a->ShowWindow();
    for (int n = 0; n < 10; ++n) Frame();
    // Progress is at 11/32 here. Both flags must end up false, or a show still running would bring
    // the panel back.
    a->HideWindow();
    for (int n = 0; n < 100; ++n) Frame();
    EXPECT_FALSE(a->showWindow);
    EXPECT_FALSE(a->hideWindow);
    EXPECT_EQ(a->windowGroup->alpha, 0);
    EXPECT_TRUE(Inert(a));
}
