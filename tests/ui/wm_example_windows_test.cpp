/*
 * Tests WM_ExampleWindows from key press to closed window, with hand-built windows and with one
 * loaded from a template. Opening a window, by its number key or by Opened, adds its animator to
 * the manager's queue; the manager shows it after the cooldown, and the close button starts the
 * hide that lets the next one through. The fixture adds a real input system to the world, so
 * queued key events take effect when a frame runs.
 */
#include "ui/wm_example_windows.h"

#include "platform/engine/application.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_types.h"
#include "ui/game_ui_types.h"
#include "ui/system_windows_manager.h"
#include "window_fixture.h"

namespace {

class ExampleWindowsTest : public WindowFixture {
protected:
    void SetUp() override {
        Input::Reset();
        InputSystem::ClearQueue();
        // Added before the base SetUp, which already runs a frame.
        world.AddSystem(&input);
        WindowFixture::SetUp();
        manager = GameObject::Create("Windows")->AddComponent<SystemWindowsManager>();
        // A quarter of a second is 16 frames of 1/64 s, longer than the four frames that two key
        // presses take.
        manager->cooldownTime = 0.25f;
        for (int id = 1; id <= 3; ++id) {
            ShowHideWindowAnimator* animator = Panel(("Window" + std::to_string(id)).c_str());
            WM_ExampleWindows* window = animator->gameObject()->AddComponent<WM_ExampleWindows>();
            window->windowsManager = manager;
            window->windowsAnimator = animator;
            window->ID = id;
            window->closeButton = GameObject::Create("Close", animator->transform())->AddComponent<Button>();
            windows.push_back(window);
        }
        // Lets the windows start, which hides their panels and hands the manager to their
        // animators.
        Frame();
    }
    void TearDown() override {
        // The input system is a member here and is destroyed before the base's world, so the world
        // has to let go of it first.
        world.RemoveSystem(&input);
        Input::Reset();
        InputSystem::ClearQueue();
        WindowFixture::TearDown();
    }
    // Takes two frames, one with the key down and one with it up, so the key is released before
    // the next press.
    void Press(KeyCode key) {
        InputSystem::QueueKey(key, true);
        Frame();
        InputSystem::QueueKey(key, false);
        Frame();
    }

    InputSystem input;
    SystemWindowsManager* manager = nullptr;
    // In order of ID, so the window with ID n is at index n - 1.
    std::vector<WM_ExampleWindows*> windows;
};

}  // namespace

TEST_F(ExampleWindowsTest, StartsInvisibleAndInertWithItsManager) {
    for (WM_ExampleWindows* w : windows) {
        EXPECT_EQ(w->windowGroup->alpha, 0);
        EXPECT_TRUE(Inert(w->windowsAnimator));
        EXPECT_EQ(w->windowsAnimator->windowsManager.get(), manager);
    }
}

TEST_F(ExampleWindowsTest, EachKeyQueuesTheWindowOfItsIdOnce) {
    Press(KeyCode::Alpha2);
    // Still one entry after the frames with the key down and up, so a press is not counted twice.
    ASSERT_EQ(manager->windows.size(), 1u);
    EXPECT_EQ(manager->windows.front().get(), windows[1]->windowsAnimator);
    Press(KeyCode::Alpha3);
    ASSERT_EQ(manager->windows.size(), 2u);
    EXPECT_EQ(manager->windows.back().get(), windows[2]->windowsAnimator);
}

TEST_F(ExampleWindowsTest, CloseButtonHidesAndTheQueueMovesOn) {
    // Opened only queues: the second window stays behind the first until that one has finished
    // hiding.
    windows[0]->Opened();
    windows[1]->Opened();
    ShowHideWindowAnimator* first = windows[0]->windowsAnimator;
    ASSERT_GT(FramesUntil([first] { return Live(first); }), 0);
    windows[0]->closeButton->Click();
    EXPECT_TRUE(first->hideWindow);
    ASSERT_GT(FramesUntil([first] { return !first->hideWindow; }), 0);
    ShowHideWindowAnimator* second = windows[1]->windowsAnimator;
    EXPECT_GT(FramesUntil([second] { return second->showWindow; }), 0);
}

TEST_F(ExampleWindowsTest, TemplateOpensThroughTheScenesQueueAndClosesByItsButton) {
    // The template names its component types, so both sets have to be registered before it is
    // instantiated.
    RegisterUiTypes();
    RegisterGameUiTypes();
    Application::contentPath = MUDLINE_CONTENT_DIR;
    SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::string error;
    GameObject* go = Templates::Instantiate("ui/ExampleWindow", canvas->transform(), &error);
    ASSERT_TRUE(go) << error;
    // The window connects itself to the manager when it starts, so the checks below need this
    // frame.
    Frame();
    auto* window = go->GetComponent<WM_ExampleWindows>();
    ASSERT_TRUE(window);
    ShowHideWindowAnimator* animator = window->windowsAnimator;
    ASSERT_TRUE(animator);
    // Nothing in this test assigns the manager; the window has to find the one in the scene.
    EXPECT_EQ(animator->windowsManager.get(), manager);
    EXPECT_EQ(animator->windowsRoot, go->transform()->Find("Card"));
    EXPECT_TRUE(Inert(animator));

    window->Opened();
    ASSERT_GT(FramesUntil([animator] { return Live(animator); }), 0);
    // The show's scale curve has to settle at full size; the tolerance allows for rounding in the
    // curve.
    EXPECT_NEAR(animator->windowsRoot->localScale().x, 1, 1e-3);
    window->closeButton->Click();
    ASSERT_GT(FramesUntil([animator] { return !animator->hideWindow; }), 0);
    EXPECT_EQ(animator->windowGroup->alpha, 0);
    EXPECT_TRUE(manager->windows.empty());
}
