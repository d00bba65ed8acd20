// The two menu controls that read the finger rather than a click: the swipe-to-start control and
// the play button, driven through the same input path as a player (queued window pointer events).
#include <gtest/gtest.h>

#include "core/global_variables.h"
#include "flow/general_button_play.h"
#include "flow/general_button_swipe.h"
#include "menu_stand_ins.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/services/haptics.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_fixture.h"

namespace {

// Sets up an input system and an event system on the inherited world, plus fakes that record menu
// switches and scene loads. Tests queue pointer events and step frames instead of calling the
// controls' handlers directly.
class MenuPointerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterMenuStandIns();
        // Clears pointer state and queued events first, so that nothing left by an earlier test
        // reaches this one's controls.
        Input::Reset();
        InputSystem::ClearQueue();
        world.AddSystem(&input);
        world.AddSystem(&events);
        services = GameObject::Create("Services");
        changer = services->AddComponent<MenuChangerFake>();
        loader = services->AddComponent<ScenesLoaderFake>();
    }
    void TearDown() override {
        // The two systems are members of this class and are destroyed before the inherited world,
        // so the world has to let go of them here.
        world.RemoveSystem(&events);
        world.RemoveSystem(&input);
        Input::Reset();
        Statics::ResetAll();
        UiFixture::TearDown();
    }

    // The control spans window pixels x 100..900 around the screen's middle row (y 1000).
    GeneralButton_Swipe* SwipeControl() {
        GameObject* control = Box("Swipe", {0, 0}, {800, 300});
        GameObject* hint = Box("Hint", {0, 0}, {80, 80}, control->transform());
        auto* swipe = control->AddComponent<GeneralButton_Swipe>();
        swipe->menuChanger = changer;
        swipe->scenesLoader = loader;
        // Only the hint's transform is handed over. The control finds the matching toggleImage
        // itself, and the frame below gives it the chance to do so before any pointer event
        // arrives.
        swipe->toggle = hint->GetComponent<RectTransform>();
        world.Frame(kFrame);
        return swipe;
    }
    void Pointer(PointerPhase phase, float x) {
        // Each event gets a frame of its own, so press, move and release are seen as separate
        // steps.
        InputSystem::QueuePointer(phase, x, 1000);
        world.Frame(kFrame);
    }
    // Down, a 10-pixel move that begins the drag, then `dx` pixels further and up there.
    void Swipe(float dx) {
        // The distance that counts runs from the point where the drag begins, 210, not from the
        // press at 200. Swipe(100) moves through 200, 210 and 310 and yields exactly 100.
        Pointer(PointerPhase::Down, 200);
        Pointer(PointerPhase::Move, 210);
        Pointer(PointerPhase::Move, 210 + dx);
        Pointer(PointerPhase::Up, 210 + dx);
    }

    // 1/64 is exact in binary floating point, so adding up frames brings no rounding error: 80
    // frames make exactly 1.25 s.
    static constexpr float kFrame = 1.0f / 64;
    InputSystem input;
    EventSystem events;
    GameObject* services = nullptr;
    MenuChangerFake* changer = nullptr;
    ScenesLoaderFake* loader = nullptr;
};

TEST_F(MenuPointerTest, Swipe_StartsTheLevelFrom100PixelsToTheRight) {
    struct Case {
        float dx;
        bool starts;
    };
    // 99 and 100 pin the threshold from both sides, and -150 shows that direction matters, not
    // just length. That last swipe ends at x 60, outside the control's 100..900, and its end
    // position must still be recorded.
    const Case cases[] = {{99, false}, {100, true}, {400, true}, {-150, false}, {0, false}};
    GeneralButton_Swipe* swipe = SwipeControl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // The start flag is static and the fake keeps its calls, so both are cleared or one case
        // would leak into the next.
        GlobalVariables::startLevel = false;
        changer->calls.clear();
        Swipe(c.dx);
        EXPECT_FALSE(swipe->startSwipe);
        EXPECT_FLOAT_EQ(swipe->endSwipePosition.x - swipe->startSwipePosition.x, c.dx);
        EXPECT_EQ(GlobalVariables::startLevel, c.starts);
        if (c.starts) {
            ASSERT_EQ(changer->calls.size(), 1u);
            // Main menu off, game and final menus on, switched objects off.
            EXPECT_EQ(changer->calls[0], (std::vector<bool>{false, true, true, false}));
        } else {
            EXPECT_TRUE(changer->calls.empty());
        }
    }
    // loadingScene was left alone, so none of the five swipes may load a scene, and swiping gives
    // no haptic feedback.
    EXPECT_EQ(loader->loads, 0);
    EXPECT_TRUE(Haptics::History().empty());
}

TEST_F(MenuPointerTest, Swipe_HidesTheHintWhileTheFingerIsDown) {
    GeneralButton_Swipe* swipe = SwipeControl();
    ASSERT_NE(swipe->toggleImage, nullptr);
    Pointer(PointerPhase::Down, 200);
    EXPECT_TRUE(swipe->toggleImage->enabled());  // a press alone is no swipe
    Pointer(PointerPhase::Move, 210);
    EXPECT_TRUE(swipe->startSwipe);
    EXPECT_FALSE(swipe->toggleImage->enabled());
    // The drag covers 40 pixels, from 210 to 250. That is under the threshold, so the hint comes
    // back on release and the level does not start.
    Pointer(PointerPhase::Move, 250);
    Pointer(PointerPhase::Up, 250);
    EXPECT_TRUE(swipe->toggleImage->enabled());
    EXPECT_FALSE(GlobalVariables::startLevel);
}

TEST_F(MenuPointerTest, Swipe_LoadsTheSceneWhenAskedTo) {
    GeneralButton_Swipe* swipe = SwipeControl();
    // With this set, a long enough swipe loads the scene instead of setting the start flag.
    swipe->loadingScene = true;
    Swipe(150);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_FALSE(GlobalVariables::startLevel);
}

TEST_F(MenuPointerTest, Swipe_HintFliesAcrossOncePerCycle) {
    GeneralButton_Swipe* swipe = SwipeControl();
    // A straight line from 0 to 1 makes the hint's position proportional to the time in the cycle,
    // and the constant curve keeps its alpha at 1 throughout.
    swipe->toggleMove = Curve::Linear(0, 0, 1, 1);
    swipe->toggleLivetimeAlphaChanel = Curve::Constant(0, 1, 1);
    // SwipeControl has already run a frame, so the cycle clock is rewound to make the frame counts
    // below exact.
    swipe->deltaTimeFly = 0;
    for (int i = 0; i < 40; ++i) world.Frame(kFrame);  // 0.625 s: half the 1.25 s cycle
    EXPECT_NEAR(swipe->toggle->transform()->localPosition().x, 0, 1e-3);
    EXPECT_FLOAT_EQ(swipe->toggleImage->color.a, 1);
    for (int i = 0; i < 40; ++i) world.Frame(kFrame);  // the cycle's end, drawn at the right edge
    EXPECT_NEAR(swipe->toggle->transform()->localPosition().x, 300, 1e-3);
    // The clock is back at zero in the same frame that draws the hint at 300, so the end position
    // is seen before the next cycle starts.
    EXPECT_FLOAT_EQ(swipe->deltaTimeFly, 0);
}

TEST_F(MenuPointerTest, Play_StartsTheLevelWhenTheFingerGoesDown) {
    GameObject* slide = GameObject::Create("Slide");
    // Starts inactive, so finding it active after one frame proves that the play button switched
    // it on.
    slide->SetActive(false);
    auto* play = Box("Play", {0, 0}, {300, 150})->AddComponent<GeneralButton_Play>();
    play->controllerSlide = slide;
    play->scenesLoader = loader;
    world.Frame(kFrame);
    EXPECT_TRUE(slide->activeSelf());

    // The button is 300 wide around the screen's centre, so x 500 hits its middle. The checks come
    // before the release because the press alone must start the level.
    Pointer(PointerPhase::Down, 500);
    EXPECT_TRUE(GlobalVariables::startLevel);
    EXPECT_EQ(loader->loads, 0);
    ASSERT_EQ(Haptics::History().size(), 1u);
    EXPECT_EQ(Haptics::History()[0].preset, HapticPreset::Selection);
    // Releases the finger so that the next Down counts as a new press.
    Pointer(PointerPhase::Up, 500);

    // The first press set this flag; without clearing it, the check that loading a scene leaves it
    // unset would fail.
    GlobalVariables::startLevel = false;
    play->loadingScene = true;
    Pointer(PointerPhase::Down, 500);
    EXPECT_FALSE(GlobalVariables::startLevel);
    EXPECT_EQ(loader->loads, 1);
}

}  // namespace
