#include "ui/simple_window_animator.h"

#include "ui/system_windows_manager.h"
#include "window_fixture.h"

using SimpleWindowAnimatorTest = WindowFixture;

// Frame-driven: the end state arrives in the very frame the progress reaches its end.
TEST_F(SimpleWindowAnimatorTest, ShowEndsInTheFrameItReachesOne) {
    SimpleWindowAnimator* a = Panel<SimpleWindowAnimator>("Window");
    a->Initialization();
    a->ShowWindow();
    EXPECT_EQ(a->dTimer, 0);  // nothing happens until the next frame update
    EXPECT_EQ(FramesUntil([a] { return !a->showWindow; }), 32);
    EXPECT_TRUE(Live(a));
}

TEST_F(SimpleWindowAnimatorTest, HideIsInertAtOnceAndTellsTheManager) {
    GameObject* managerObject = GameObject::Create("Windows");
    SystemWindowsManager* manager = managerObject->AddComponent<SystemWindowsManager>();
    SimpleWindowAnimator* a = Panel<SimpleWindowAnimator>("Window");
    a->Initialization(manager);
    a->timeForHideWindow = 0.25f;
    manager->AddWindowsToQueue(a);
    EXPECT_EQ(FramesUntil([a] { return Live(a); }), 64 + 32 - 1);  // the opening pause, then the show

    a->HideWindow();
    EXPECT_TRUE(Inert(a));
    EXPECT_EQ(FramesUntil([a] { return !a->hideWindow; }), 16);
    EXPECT_EQ(a->windowGroup->alpha, 0);
    EXPECT_TRUE(manager->windows.empty());
    EXPECT_TRUE(manager->waiting);
}
