/*
 * Checks how SystemWindowsManager queues windows and shows them one at a time. A queued animator
 * waits out the cooldown, is shown from the head of the queue, and stays there until its hide has
 * finished; that removes it and starts the pause for the next one. Waits are counted in frames of
 * 1/64 s, so a cooldown converts directly into an expected frame count.
 */
#include "ui/system_windows_manager.h"

#include "window_fixture.h"

namespace {

class SystemWindowsManagerTest : public WindowFixture {
protected:
    void SetUp() override {
        // The base resets statics and time, so it has to run before the manager is created.
        WindowFixture::SetUp();
        manager = GameObject::Create("Windows")->AddComponent<SystemWindowsManager>();
    }
    // Only ties the panel to the manager, which lets its hide be reported there; the test still
    // has to add it to the queue.
    ShowHideWindowAnimator* Queued(const char* name) {
        ShowHideWindowAnimator* a = Panel(name);
        a->Initialization(manager);
        a->timeForHideWindow = 0.25f;
        return a;
    }
    static bool Showing(const ShowHideWindowAnimator* a) { return a->showWindow; }

    SystemWindowsManager* manager = nullptr;
};

}  // namespace

// With the default second of pause, 64 frames of 1/64 s.
TEST_F(SystemWindowsManagerTest, FirstWindowWaitsTheCooldownAfterTheManagerStarts) {
    ShowHideWindowAnimator* a = Queued("A");
    manager->AddWindowsToQueue(a);
    EXPECT_EQ(FramesUntil([a] { return Showing(a); }), 64);
    EXPECT_TRUE(manager->isShowing);
    ASSERT_EQ(manager->windows.size(), 1u);  // the window on screen stays at the head
    EXPECT_EQ(manager->windows.front().get(), a);
}

TEST_F(SystemWindowsManagerTest, WindowsQueuedTogetherShowOneAtATimeWithThePauseBetween) {
    manager->cooldownTime = 0.5f;
    ShowHideWindowAnimator* a = Queued("A");
    ShowHideWindowAnimator* b = Queued("B");
    manager->AddWindowsToQueue(a);
    manager->AddWindowsToQueue(b);
    // The pause of 0.5 s takes 32 frames and the show 33 more, its last one setting the end state.
    EXPECT_EQ(FramesUntil([a] { return Live(a); }), 32 + 33);

    // However long the first stays open, the second waits for it.
    for (int n = 0; n < 200; ++n) Frame();
    EXPECT_FALSE(Showing(b));
    EXPECT_EQ(b->dTimer, 0);

    a->HideWindow();
    EXPECT_EQ(FramesUntil([a] { return !a->hideWindow; }), 17);
    ASSERT_EQ(manager->windows.size(), 1u);
    EXPECT_EQ(manager->windows.front().get(), b);
    // The full pause is counted again from the frame in which the first window finished hiding.
    EXPECT_EQ(FramesUntil([b] { return Showing(b); }), 32);
}

TEST_F(SystemWindowsManagerTest, AWindowQueuedTwiceIsShownTwice) {
    ShowHideWindowAnimator* a = Queued("A");
    manager->AddWindowsToQueue(a);
    manager->AddWindowsToQueue(a);
    // One entry leaves the queue per hide, so the second pass works on the same animator's
    // remaining entry.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        ASSERT_GT(FramesUntil([a] { return Live(a); }), 0);
        a->HideWindow();
        ASSERT_GT(FramesUntil([a] { return !a->hideWindow; }), 0);
    }
    EXPECT_TRUE(manager->windows.empty());
    for (int n = 0; n < 200; ++n) Frame();
    EXPECT_FALSE(Showing(a));
}

TEST_F(SystemWindowsManagerTest, TheQueueSurvivesAHideReportedWhenItIsEmpty) {
    ShowHideWindowAnimator* a = Queued("A");
    // The end of this hide reaches the manager with nothing to remove from its queue.
    a->HideWindow();  // a queued window closed before it was ever queued
    ASSERT_GT(FramesUntil([a] { return !a->hideWindow; }), 0);
    EXPECT_TRUE(manager->windows.empty());
    manager->AddWindowsToQueue(a);
    // A full 64 frames from here, although the hide has already used up some since the manager was
    // created.
    EXPECT_EQ(FramesUntil([a] { return Showing(a); }), 64);
}

TEST_F(SystemWindowsManagerTest, ADestroyedWindowNoLongerHoldsTheQueue) {
    ShowHideWindowAnimator* a = Queued("A");
    ShowHideWindowAnimator* b = Queued("B");
    manager->AddWindowsToQueue(a);
    manager->AddWindowsToQueue(b);
    ASSERT_GT(FramesUntil([a] { return Showing(a); }), 0);
    // Destroyed while on screen, so no hide ever finishes for it; the manager must move past the
    // dead head by itself.
    GameObject::Destroy(a->gameObject());
    EXPECT_GT(FramesUntil([b] { return Showing(b); }), 0);
}
