/*
 * Drives a menu switcher over three real panels, each with its own window queue and fade animator,
 * and checks what ends up on screen. A switch call goes to the panels, which join or leave their
 * queues, and the animators then change the canvas alpha frame by frame. Opened and closed state
 * is therefore checked right after a call, while alpha is checked after enough frames have run.
 * The fixture builds everything under an inactive root, so a test must activate it, usually
 * through Wake, before switching menus.
 */
#include "flow/menu_changer.h"

#include <gtest/gtest.h>

#include "flow/game_elements_window.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"
#include "ui/show_hide_window_animator.h"
#include "ui/system_windows_manager.h"

namespace {

// The three menu panels, each with its own queue that shows at once, and two objects switched with
// them. The panels show in 0.2 s and hide in 0.1 s.
class MenuChangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        root = GameObject::Create("Menus");
        root->SetActive(false);  // wired before anything wakes, as a scene file is
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create(kNames[i]);
            go->transform()->SetParent(root->transform());
            groups[i] = go->AddComponent<CanvasGroup>();
            managers[i] = go->AddComponent<SystemWindowsManager>();
            managers[i]->cooldownTime = 0;
            animators[i] = go->AddComponent<ShowHideWindowAnimator>();
            animators[i]->windowGroup = groups[i];
            animators[i]->timeForShowWindow = 0.2f;
            animators[i]->timeForHideWindow = 0.1f;
            panels[i] = go->AddComponent<GameElementsWindow>();
            panels[i]->windowsManager = managers[i];
            panels[i]->windowsAnimator = animators[i];
        }
        changer = root->AddComponent<MenuChanger>();
        changer->mainMenu = panels[0];
        changer->gameMenu = panels[1];
        changer->finalMenu = panels[2];
        // The loop variable is a reference to the array slot, so the created pointer lands in the
        // fixture as well as in the changer's list.
        for (GameObject*& o : objects) {
            o = GameObject::Create("Switched");
            changer->objects.push_back(o);
        }
    }
    void TearDown() override { Statics::ResetAll(); }
    // Activation wakes the components and the single frame lets them start. A test that needs the
    // moment between the two activates the root itself.
    void Wake() {
        root->SetActive(true);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
    // Full alpha is required, so a panel still fading in or out counts as not shown.
    bool Shown(int i) const { return groups[i]->alpha == 1; }

    static constexpr const char* kNames[3] = {"MainMenu", "GameMenu", "FinalMenu"};
    World world;
    GameObject* root = nullptr;
    CanvasGroup* groups[3] = {};
    SystemWindowsManager* managers[3] = {};
    ShowHideWindowAnimator* animators[3] = {};
    GameElementsWindow* panels[3] = {};
    MenuChanger* changer = nullptr;
    GameObject* objects[2] = {};
};

TEST_F(MenuChangerTest, OpensClosedPanelsClosesOpenOnesAndSwitchesTheObjects) {
    Wake();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(panels[i]->IsClosed());
    EXPECT_EQ(groups[0]->alpha, 0);

    changer->ChangeVisionMenus(true, false, false, false);
    EXPECT_TRUE(panels[0]->IsOpened());
    EXPECT_FALSE(panels[0]->IsClosed());
    for (GameObject* o : objects) EXPECT_FALSE(o->activeSelf());
    // 20 frames are about 0.33 s, enough for the 0.2 s show to finish.
    Frames(20);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));

    // Asking again for what is already on screen queues nothing more.
    changer->ChangeVisionMenus(true, false, false, false);
    // A shown window stays in its queue until it is hidden, so the count is one here rather than
    // zero; a second entry would mean the repeated request was queued.
    EXPECT_EQ(managers[0]->windows.size(), 1u);

    // The flags are main, game, final and objects, so this one call closes the first panel, opens
    // the other two and switches the objects back on.
    changer->ChangeVisionMenus(false, true, true, true);
    EXPECT_TRUE(panels[0]->IsClosed());
    EXPECT_TRUE(panels[1]->IsOpened());
    EXPECT_TRUE(panels[2]->IsOpened());
    for (GameObject* o : objects) EXPECT_TRUE(o->activeSelf());
    Frames(20);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_TRUE(managers[0]->windows.empty());  // its hide told its queue
}

TEST_F(MenuChangerTest, PanelJoinsItsQueueAfterTheDelayUnlessClosedFirst) {
    Wake();
    panels[1]->Opened(0.5f);
    EXPECT_TRUE(panels[1]->IsOpened());
    // 27 frames are 0.45 s, just short of the 0.5 s delay; the 6 that follow bring the total to
    // 0.55 s, just past it. The panel reports itself opened throughout, before its queue holds
    // anything.
    Frames(27);
    EXPECT_TRUE(managers[1]->windows.empty());
    Frames(6);
    EXPECT_EQ(managers[1]->windows.size(), 1u);

    panels[2]->Opened(0.5f);
    // Closing comes after about 0.17 s, inside the delay. The next 60 frames run well past the 0.5
    // s mark, so a pending open that survived the close would show up in the queue.
    Frames(10);
    panels[2]->Closed();
    Frames(60);
    EXPECT_TRUE(managers[2]->windows.empty());
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(panels[2]->IsClosed());
}

TEST_F(MenuChangerTest, MenusSwitchedBeforeThePanelsStartStillCloseLater) {
    // The race controller's own Start may switch the menus before the panels have started.
    root->SetActive(true);
    // No frame has run since activation, which is what separates this test from the ones that call
    // Wake.
    changer->ChangeVisionMenus(true, false, false, false);
    Frames(20);
    EXPECT_TRUE(panels[0]->IsOpened());
    EXPECT_TRUE(Shown(0));
    changer->ChangeVisionMenus(false, true, false, false);
    Frames(20);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
}

TEST_F(MenuChangerTest, MissingPanelWritesItsLineAndTheOthersStillSwitch) {
    changer->gameMenu = nullptr;
    Wake();
    // The game flag is true although that panel is null, so the call has to get past the gap to
    // reach the objects, which are switched on together with the main panel.
    changer->ChangeVisionMenus(true, true, false, true);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Component 'GameElementsWindow' is null"));
    EXPECT_TRUE(panels[0]->IsOpened());
    for (GameObject* o : objects) EXPECT_TRUE(o->activeSelf());
}

}  // namespace
