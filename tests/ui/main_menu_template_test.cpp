// The main menu as content: the template loads with its references resolved, shows level 1, and
// a swipe on its control starts the level through the real input path.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/core_types.h"
#include "core/global_variables.h"
#include "flow/flow_types.h"
#include "flow/general_button_offer.h"
#include "flow/general_button_swipe.h"
#include "localization/localization_types.h"
#include "platform/engine/application.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_types.h"
#include "ui/game_ui_types.h"
#include "ui/level_game_progress.h"
#include "ui/level_in_game.h"
#include "ui/level_progress_level_point.h"

namespace {

// Loads the MainMenu template under the fixture's canvas and runs one frame, so a test starts from
// a menu that is already showing. The world and the canvas come from UiFixture; the input and
// event systems belong to this class.
class MainMenuTemplateTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The types must be registered before the template is instantiated, since it is built out
        // of these components.
        RegisterUiTypes();
        RegisterCoreTypes();
        RegisterFlowTypes();
        RegisterGameUiTypes();
        RegisterLocalizationTypes();
        // Tests search the log for error texts, so messages from before the menu was loaded must
        // not count.
        Log::Clear();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
        Screen::SetSize(540, 1170);
        canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
        // Input state and the event queue are static, so a pointer left over from an earlier test
        // could otherwise reach this menu.
        Input::Reset();
        InputSystem::ClearQueue();
        world.AddSystem(&input);
        world.AddSystem(&events);
        // Set before the menu exists, because its first frame already draws the level.
        GlobalVariables::levelOfGame = 1;
        std::string error;
        menu = Templates::Instantiate("ui/MainMenu", canvasObject->transform(), &error);
        // A fatal failure in SetUp makes gtest skip the test body, so tests can rely on menu;
        // TearDown still runs.
        ASSERT_TRUE(menu) << error;
        world.Frame(kFrame);
    }
    void TearDown() override {
        // The systems are members of this class and die before the inherited world, which holds
        // pointers to them, so they are taken out first. The base TearDown comes last, mirroring
        // SetUp.
        world.RemoveSystem(&events);
        world.RemoveSystem(&input);
        Input::Reset();
        Statics::ResetAll();
        UiFixture::TearDown();
    }
    // Takes a path relative to the menu root, such as "Buttons/Offer".
    GameObject* At(const std::string& path) { return world.FindPath("Canvas/MainMenu/" + path); }

    static constexpr float kFrame = 1.0f / 60;
    InputSystem input;
    EventSystem events;
    GameObject* menu = nullptr;
};

TEST_F(MainMenuTemplateTest, ShowsLevelOneWithItsProgress) {
    EXPECT_EQ(At("LevelCounter")->GetComponent<Text>()->text, "Level 1");
    auto* strip = At("LevelProgress")->GetComponent<LevelGameProgress>();
    ASSERT_TRUE(strip);
    // The strip shows one point per level of a chapter; levels past the second repeat the third's strip.
    const size_t needed = static_cast<size_t>(std::max({strip->levelsInLocation1, strip->levelsInLocation2, strip->levelsInLocation3}));
    ASSERT_GE(strip->levelPoints.size(), needed);
    // Fatal, because the lines below follow these pointers.
    for (LevelProgressLevelPoint* point : strip->levelPoints) ASSERT_TRUE(point && point->selectionLevel && point->icon);
    EXPECT_TRUE(strip->levelPoints[0]->selectionLevel->activeSelf());
    EXPECT_FALSE(strip->levelPoints[1]->selectionLevel->activeSelf());
    auto* offer = At("Buttons/Offer")->GetComponent<GeneralButton_Offer>();
    ASSERT_TRUE(offer->progressBarFill && offer->progresBarValue);
    EXPECT_EQ(offer->progresBarValue->text, "0%");
    EXPECT_TRUE(At("SwipeToPlay")->GetComponent<GeneralButton_Swipe>()->toggleImage);
}

TEST_F(MainMenuTemplateTest, ButtonsWithoutTheirWindowsSayWhichIsMissing) {
    // The template has the button but not the window it opens. The click must survive that and
    // name the missing component in the log.
    At("Buttons/Collection")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Component 'CollectionWindow' is null"));
    At("Buttons/AllLevel")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Component 'AllLevelWindow' is null"));
}

TEST_F(MainMenuTemplateTest, SwipeOnTheControlStartsTheLevel) {
    Rect box;
    ASSERT_TRUE(At("SwipeToPlay")->GetComponent<RectTransform>()->ScreenRect(box));
    // ScreenRect counts y upwards from the bottom, so it has to be flipped: on the 1170-high
    // screen a centre at 200 becomes 1170 - 200 = 970.
    const float y = static_cast<float>(Screen::height) - box.center().y;  // window pixels run downwards
    // 40 pixels inside the left edge, so the press lands on the control.
    const float x = box.xMin() + 40;
    // Press, a short move of 20, a long one to 260 from the start, then release at that same
    // point.
    for (auto [phase, px] : {std::pair{PointerPhase::Down, x}, {PointerPhase::Move, x + 20}, {PointerPhase::Move, x + 260},
                             {PointerPhase::Up, x + 260}}) {
        InputSystem::QueuePointer(phase, px, y);
        // One frame for each event, so the menu sees the swipe unfold over time instead of as one
        // batch.
        world.Frame(kFrame);
    }
    // The level start is flagged even though the lookup of the menu switcher fails.
    EXPECT_TRUE(GlobalVariables::startLevel);
    // The menu switcher is the main scene's; the template alone has none.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Component 'MenuChanger' is null"));
}

}  // namespace
