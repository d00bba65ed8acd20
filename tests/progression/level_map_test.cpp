/*
 * Builds the level map from its template and checks what a player sees and can do: which levels
 * are open, their stars, the title and counter, the stacking of world blocks, and scrolling by
 * finger or wheel. A test first sets the global progress and the language, then calls Build, since
 * the blocks and titles are made from them. Tests that scroll also call OpenWindow, because a
 * closed window ignores input. Queued input takes effect when Frames steps the world, so timing is
 * counted in frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_types.h"
#include "core/global_variables.h"
#include "core/maps_loader.h"
#include "localization/localization_types.h"
#include "localization/system_localization.h"
#include "platform/engine/application.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_queries.h"
#include "platform/ui/ui_types.h"
#include "progression/all_level_button.h"
#include "progression/all_level_content.h"
#include "progression/all_level_window.h"
#include "progression/all_level_world_content.h"
#include "progression/progression_types.h"
#include "ui/game_ui_types.h"
#include "ui/system_windows_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The shipped level-map window under a phone-shaped canvas, over a maps table of three worlds of
// five levels, with real input; the record is set before the map is built.
class LevelMapTest : public UiFixture {
protected:
    // The base SetUp resets the statics, so it must run before anything is registered or set here.
    // Types and the template directory have to be in place before Build instantiates the window.
    // The star table holds 15 entries, one for each level of three worlds of five.
    void SetUp() override {
        UiFixture::SetUp();
        RegisterUiTypes();
        RegisterCoreTypes();
        RegisterGameUiTypes();
        RegisterProgressionTypes();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
        Screen::SetSize(540, 1170);
        canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
        Input::Reset();
        InputSystem::ClearQueue();
        world.AddSystem(&input);
        world.AddSystem(&events);
        GlobalVariables::levelOfGame = 1;
        GlobalVariables::levelsStars.assign(15, 0);
    }
    // The two systems are members of this class while the world belongs to the base, so they are
    // destroyed first; they are taken out of the world here, before that happens.
    void TearDown() override {
        world.RemoveSystem(&events);
        world.RemoveSystem(&input);
        Input::Reset();
        Statics::ResetAll();
        Application::systemLanguage = SystemLanguage::English;  // a test may have picked another
        UiFixture::TearDown();
    }

    // Puts up localization, the maps table and the window manager, then the window that uses them.
    // The manager and the maps are assigned before the single frame, after which one block per
    // world must exist. The function returns void because the ASSERT macros require it.
    void Build(int worlds = 3, int levelsPerWorld = 5) {
        RegisterLocalizationTypes();
        GameObject::Create("SystemLocalization")->AddComponent<SystemLocalization>();
        GameObject* tables = GameObject::Create("MapsLoader");
        maps = tables->AddComponent<MapsLoader>();
        maps->worlds.assign(worlds, MapsObject{std::vector<MapsSettings>(levelsPerWorld)});
        manager = GameObject::Create("WindowsManager")->AddComponent<SystemWindowsManager>();
        manager->wTimer = 0;
        manager->cooldownTime = 0;
        std::string error;
        GameObject* root = Templates::Instantiate("ui/AllLevelWindow", canvasObject->transform(), &error);
        ASSERT_TRUE(root) << error;
        window = root->GetComponent<AllLevelWindow>();
        window->windowsManager = manager;
        content = window->allLevelContent;
        ASSERT_TRUE(content);
        content->mapsLoader = maps;
        Frames(1);
        ASSERT_EQ(content->worldContents.size(), static_cast<size_t>(worlds));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }

    // Level numbers start at 1 and run on across worlds, five to each. Level 12 gives 11 / 5 = 2
    // and 11 % 5 = 1: the second button of the third world. It fits only maps built with five
    // levels per world.
    AllLevelButton* Level(int number) {
        int world = (number - 1) / 5;
        return content->worldContents[world]->GetComponent<AllLevelWorldContent>()->levelsButton[(number - 1) % 5];
    }
    bool Open(int number) { return Level(number)->opened->gameObject()->activeSelf(); }
    bool Locked(int number) { return Level(number)->locked->gameObject()->activeSelf(); }
    // The star index runs from 0 to 2.
    Color StarColor(int number, int star) {
        Image* stars[] = {Level(number)->star1, Level(number)->star2, Level(number)->star3};
        return stars[star]->color;
    }
    std::string Title() { return content->title->text; }
    std::string Counter() { return content->progressBarCounter->text; }

    // Opening goes through the manager's queue, so a full second of frames passes before the
    // window must be fully opaque.
    void OpenWindow() {
        window->Opened();
        Frames(60);
        ASSERT_EQ(UiQueries::AlphaOf(window->gameObject()), 1.0f) << "the queue shows the window";
    }

    // A finger dragged upwards over the list by `pixels`, in steps, still held at the end.
    void DragUp(float pixels, int steps = 10) {
        Rect rect;
        ASSERT_TRUE(UiQueries::ScreenRect(content->gameObject(), rect));
        const float x = rect.x + rect.width / 2;
        // Screen rectangles measure y from the bottom and the pointer from the top, hence the
        // flip.
        const float y = static_cast<float>(Screen::height) - (rect.y + 40);  // near the bottom, in window pixels
        InputSystem::QueuePointer(PointerPhase::Down, x, y);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // An upward drag lowers y, and a negative `pixels` drags down. One move per frame
            // makes the finger's speed pixels / steps: 600 over 10 steps is 60 pixels a frame.
            InputSystem::QueuePointer(PointerPhase::Move, x, y - pixels * i / steps);
            Frames(1);
        }
        // Kept so that Release lifts the finger exactly where the drag left it.
        lastX = x;
        lastY = y - pixels;
    }
    void Release() {
        InputSystem::QueuePointer(PointerPhase::Up, lastX, lastY);
        Frames(1);
    }

    InputSystem input;
    EventSystem events;
    MapsLoader* maps = nullptr;
    SystemWindowsManager* manager = nullptr;
    AllLevelWindow* window = nullptr;
    AllLevelContent* content = nullptr;
    float lastX = 0, lastY = 0;
};

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(LevelMapTest, ANewPlayerSeesLevelOneOpenWithoutStarsAndEveryOtherLevelLocked) {
    Build();
    EXPECT_TRUE(Open(1));
    EXPECT_FALSE(Locked(1));
    auto* block = content->worldContents[0]->GetComponent<AllLevelWorldContent>();
    for (int star = 0; star < 3; ++star) EXPECT_TRUE(SameColor(StarColor(1, star), block->starColorOff)) << star;
    for (int level = 2; level <= 15; ++level) {
        EXPECT_FALSE(Open(level)) << level;
        EXPECT_TRUE(Locked(level)) << level;
    }
    EXPECT_EQ(Level(12)->gameObject()->name, "Level(12)");
    EXPECT_EQ(Level(12)->levelNumber->text, "12");
    EXPECT_EQ(Title(), "World - 1");
    EXPECT_EQ(Counter(), "0 / 5");
    EXPECT_EQ(content->progressBarImage->fillAmount(), 0.0f);
}

TEST_F(LevelMapTest, StarredLevelsAndTheCurrentOneAreOpenEachWithItsStars) {
    GlobalVariables::levelOfGame = 4;
    // Entry i belongs to level i + 1, so levels 1, 2 and 7 have 3, 1 and 2 stars. Level 4 is open
    // only because it is the current one.
    GlobalVariables::levelsStars = {3, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    Build();
    for (int level : {1, 2, 4, 7}) EXPECT_TRUE(Open(level)) << level;
    for (int level : {3, 5, 6, 8, 15}) EXPECT_TRUE(Locked(level)) << level;
    auto* block = content->worldContents[1]->GetComponent<AllLevelWorldContent>();
    const bool expectedOn[] = {true, true, false};
    for (int star = 0; star < 3; ++star) {
        SCOPED_TRACE(star);
        EXPECT_TRUE(SameColor(StarColor(7, star), expectedOn[star] ? block->starColorOn : block->starColorOff));
        EXPECT_TRUE(SameColor(StarColor(1, star), block->starColorOn));
    }
    // Levels 1 and 2 count; the current level 4 is open but has no stars, so it does not. The bar
    // shows 2 / 5 = 0.4.
    EXPECT_EQ(Counter(), "2 / 5");
    EXPECT_FLOAT_EQ(content->progressBarImage->fillAmount(), 0.4f);
    // SetTitle takes a world index from 0, so 1 is the second world, where only level 7 has stars.
    content->SetTitle(1);
    EXPECT_EQ(Title(), "World - 2");
    EXPECT_EQ(Counter(), "1 / 5");
    // A world index outside the table changes nothing.
    content->SetTitle(3);
    EXPECT_EQ(Title(), "World - 2");

    // Opening the window again shows stars won since it was built.
    GlobalVariables::levelsStars[2] = 3;
    GlobalVariables::levelOfGame = 5;
    OpenWindow();
    EXPECT_TRUE(Open(3));
    EXPECT_TRUE(Open(5));
    // The level left behind without stars is locked again, as any level without stars.
    EXPECT_TRUE(Locked(4));
}

TEST_F(LevelMapTest, AStarCountOutsideZeroToThreeLeavesTheStarsAsTheyWere) {
    GlobalVariables::levelsStars[0] = 2;
    Build();
    auto* block = content->worldContents[0]->GetComponent<AllLevelWorldContent>();
    for (int count : {-1, 4, 7}) {
        SCOPED_TRACE(count);
        // With two stars set at the start, the first two must stay lit and the third dark after
        // each bad count.
        block->SetStar(Level(1), count);
        EXPECT_TRUE(SameColor(StarColor(1, 0), block->starColorOn));
        EXPECT_TRUE(SameColor(StarColor(1, 1), block->starColorOn));
        EXPECT_TRUE(SameColor(StarColor(1, 2), block->starColorOff));
    }
    // Zero is a valid count and does clear the stars.
    block->SetStar(Level(1), 0);
    EXPECT_TRUE(SameColor(StarColor(1, 0), block->starColorOff));
}

TEST_F(LevelMapTest, TheGridFitsAsManyColumnsAsTheRowHolds) {
    struct Case {
        Vector2 cell, spacing;
        int levels, columns, rows;
        float height;
    };
    // Three cells of 260 with two gaps of 35 take exactly 850 units, so the last gap must not be
    // counted as part of the row. Five levels in three columns need two rows, and 2 * 260 + 35 =
    // 555. Without levels there are no rows, and the height is 0 rather than minus one gap.
    const Case cases[] = {
        {{260, 260}, {35, 35}, 5, 3, 2, 555},
        {{180, 180}, {40, 40}, 10, 4, 3, 620},
        {{200, 150}, {25, 10}, 12, 3, 4, 630},
        {{850, 100}, {0, 0}, 2, 1, 2, 200},
        // A cell wider than the row still gets one column rather than dividing by none.
        {{900, 100}, {10, 10}, 3, 1, 3, 320},
        {{260, 260}, {35, 35}, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x << " " << c.levels);
        GameObject* object = GameObject::Create("Block", canvasObject->transform());
        object->AddComponent<RectTransform>();
        auto* block = object->AddComponent<AllLevelWorldContent>();
        block->levelButtonTemplate = "ui/AllLevelButton";
        block->cellSize = c.cell;
        block->spacing = c.spacing;
        // The last argument is the block's top and the result is its lower edge, from which the
        // next block can be placed: 100 - 555 = -455 in the first case.
        const float below = block->Initialization(1, c.levels, 1, std::vector<int>(c.levels, 0), 100);
        EXPECT_EQ(block->Columns(), c.columns);
        EXPECT_EQ(block->Rows(), c.rows);
        EXPECT_FLOAT_EQ(block->Height(), c.height);
        EXPECT_FLOAT_EQ(below, 100 - c.height);
        EXPECT_EQ(block->levelsButton.size(), static_cast<size_t>(c.levels));
    }
}

TEST_F(LevelMapTest, TheBlocksStackFromTheTopWithSeparatorsAndTheBoundsFollow) {
    Build();
    // Half the list's 1000 units; each world 555 high; 100 units either side of a separator.
    EXPECT_FLOAT_EQ(content->maxPositionFirstObject, 500);
    EXPECT_FLOAT_EQ(content->maxOffsetPositionFirstObject, 250);
    // The first world ends at -555, the separator sits at -655 and the second world starts at
    // -755. That one ends at -1310, which puts the next separator at -1410 and the third world at
    // -1510.
    EXPECT_EQ(content->distanceWorldObject, (std::vector<float>{-755, -1510}));
    EXPECT_EQ(content->distanceSplitObject, (std::vector<float>{-655, -1410}));
    // The third world ends at -1510 - 555 = -2065. Moving the list to 1565 brings that end to
    // -500, the bottom edge of the view; 250 more is the furthest a drag may pull it.
    EXPECT_FLOAT_EQ(content->minPositionFirstObject, 1565);
    EXPECT_FLOAT_EQ(content->minOffsetPositionFirstObject, 1815);
    EXPECT_EQ(content->dotHeight, 2688);
}

TEST_F(LevelMapTest, ADragPullsAtMost250PastTheEndAndEasesBackWithinAThirdOfASecond) {
    Build();
    OpenWindow();
    // Pulled down past the start: held 250 units beyond it.
    DragUp(-600);
    EXPECT_FLOAT_EQ(content->FirstPosition(), content->maxOffsetPositionFirstObject);
    Release();
    // Twenty frames are a third of a second, the time allowed for easing back.
    Frames(20);
    EXPECT_FLOAT_EQ(content->FirstPosition(), content->maxPositionFirstObject);
    EXPECT_FALSE(content->afterSwipe);

    // Pushed far up past the end: held 250 beyond it, then back at the end.
    DragUp(1100, 20);
    EXPECT_FLOAT_EQ(content->FirstPosition(), content->minOffsetPositionFirstObject);
    Release();
    Frames(20);
    EXPECT_FLOAT_EQ(content->FirstPosition(), content->minPositionFirstObject);
    EXPECT_EQ(Title(), "World - 3");
}

TEST_F(LevelMapTest, AMapShorterThanItsViewStaysAtItsTopAfterADrag) {
    Build(1, 2);
    // The list ends above the view's bottom: the top is also the far end.
    EXPECT_FLOAT_EQ(content->minPositionFirstObject, content->maxPositionFirstObject);
    OpenWindow();
    DragUp(300);
    EXPECT_FLOAT_EQ(content->FirstPosition(), content->maxPositionFirstObject + AllLevelContent::kOverDrag);
    Release();
    Frames(20);
    EXPECT_FLOAT_EQ(content->FirstPosition(), content->maxPositionFirstObject);
    // The wheel must not move a list whose two resting bounds are equal.
    InputSystem::QueueScroll(0, -3);
    Frames(1);
    EXPECT_FLOAT_EQ(content->FirstPosition(), content->maxPositionFirstObject);
}

TEST_F(LevelMapTest, TheTitleFollowsTheWorldPassingTheMiddle) {
    Build();
    OpenWindow();
    const float toSecond = 755 - 500;  // world 2's top reaches the middle
    // Turns distances in list units into finger pixels, about 0.435 pixels to a unit.
    const float pixelsPerUnit = static_cast<float>(Screen::height) / content->dotHeight;
    // 235 units leaves the second world's top 20 short of the middle, so the title must not change
    // yet.
    DragUp((toSecond - 20) * pixelsPerUnit);
    EXPECT_EQ(Title(), "World - 1");
    Release();
    Frames(20);
    // 235 + 60 = 295 is past the 255 needed, even if the first release added no glide.
    DragUp(60 * pixelsPerUnit);
    EXPECT_EQ(Title(), "World - 2");
    // The release glides on with the drag's speed.
    Release();
    Frames(20);
    const float before = content->FirstPosition();
    DragUp(-600 * pixelsPerUnit);
    EXPECT_EQ(Title(), "World - 1") << before << " -> " << content->FirstPosition();
    Release();
}

// The title is in the device language, its number where that language puts it.
TEST_F(LevelMapTest, TheTitleSpeaksTheDeviceLanguage) {
    // Set before Build, which creates the localization object.
    Application::systemLanguage = SystemLanguage::Thai;
    Build();
    OpenWindow();
    EXPECT_EQ(Title(), "โลก - 1");
    content->SetTitle(2);
    EXPECT_EQ(Title(), "โลก - 3");
}

TEST_F(LevelMapTest, TheWheelScrollsWithinTheRestingBoundsAndNothingMovesWhileClosed) {
    Build();
    InputSystem::QueueScroll(0, -2);
    Frames(1);
    EXPECT_FLOAT_EQ(content->FirstPosition(), 500) << "closed: no scrolling";
    OpenWindow();
    InputSystem::QueueScroll(0, -2);
    Frames(1);
    // A negative wheel value moves on through the list, raising the position by one step per
    // notch.
    EXPECT_FLOAT_EQ(content->FirstPosition(), 500 + 2 * AllLevelContent::kWheelStep);
    // Far more notches than the list is long: the wheel stops at the resting bound itself, without
    // the extra 250 a drag is given.
    InputSystem::QueueScroll(0, -100);
    Frames(1);
    EXPECT_FLOAT_EQ(content->FirstPosition(), content->minPositionFirstObject);
    InputSystem::QueueScroll(0, 100);
    Frames(1);
    EXPECT_FLOAT_EQ(content->FirstPosition(), content->maxPositionFirstObject);
    window->Closed();
    Frames(30);
    EXPECT_FALSE(content->accessControl);
}

TEST_F(LevelMapTest, APressPopsTheButtonForAFifthOfASecond) {
    Build();
    OpenWindow();
    AllLevelButton* button = Level(3);
    // Clicks the widget directly, with no pointer involved. Level 3 is locked for a new player,
    // and the press must still animate it.
    button->locked->Click();
    EXPECT_TRUE(button->playAnimation);
    // Six frames are 0.1 seconds, halfway through the pop. Seven more make about 0.217, just past
    // its end, where the scale must rest on the curve's final value.
    Frames(6);
    EXPECT_GT(button->transform()->localScale().x, 1.0f);
    Frames(7);
    EXPECT_FALSE(button->playAnimation);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, button->animationScaleCurve.Evaluate(1));
}

}  // namespace
