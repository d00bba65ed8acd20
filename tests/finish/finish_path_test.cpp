// The path bar: progress from the level's start point towards its finish point, the fill and the
// markers, the percentage a lost race reports, and the bar template as content.

#include "finish/finish_path.h"

#include <gtest/gtest.h>

#include <string>

#include "core/global_variables.h"
#include "finish/finish_types.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_types.h"

namespace {

// Sets up a straight path of 8 units along x, starting at the origin. Both markers are children of
// the bar, so their local positions are measured from it.
class FinishPathTest : public ::testing::Test {
protected:
    // The world is a member and therefore exists before this body runs, so the objects can be
    // created here. The closing frame lets the components start before a test calls Init().
    FinishPathTest() {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        Time::Reset();
        // Level 1 races without an opponent; tests that need one choose another level before
        // Init(), which is where the decision is made.
        GlobalVariables::levelOfGame = 1;
        start = GameObject::Create("Start")->transform();
        finish = GameObject::Create("Finish")->transform();
        // With a length of 8, whole positions give exact binary fractions, so 1/8 is exactly 12.5
        // percent and the rounding of halves can be tested.
        finish->SetPosition({8, 0, 0});
        car = GameObject::Create("Car")->transform();
        bot = GameObject::Create("Bot")->transform();
        GameObject* barObject = GameObject::Create("Bar");
        bar = barObject->AddComponent<Image>();
        point = GameObject::Create("Point", barObject->transform())->transform();
        pointBot = GameObject::Create("PointBot", barObject->transform())->transform();
        path = barObject->AddComponent<FinishPath>();
        path->car = car;
        path->bot = bot;
        path->point = point;
        path->pointBot = pointBot;
        path->progressBar = bar;
        Frame();
    }
    // Members are destroyed after this body, so the statics are reset while the world still
    // exists.
    ~FinishPathTest() override { Statics::ResetAll(); }

    void Frame() { world.Frame(1.0f / 60); }
    // Moving the car is not enough: progress is measured during a frame, so one is run at once.
    void CarAt(float x) {
        car->SetPosition({x, 0, 0});
        Frame();
    }

    World world;
    Transform* start = nullptr;
    Transform* finish = nullptr;
    Transform* car = nullptr;
    Transform* bot = nullptr;
    Image* bar = nullptr;
    Transform* point = nullptr;
    Transform* pointBot = nullptr;
    FinishPath* path = nullptr;
};

struct PercentCase {
    float carX;  // on a path of 8 from x = 0
    const char* percent;
};

// The base is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class FinishPathPercentTest : public FinishPathTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(FinishPathPercentTest, ReportsTheProgressRoundedHalfToEven) {
    path->Init(start, finish, false, false);
    CarAt(GetParam().carX);
    EXPECT_EQ(path->GetPersentParh(), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(FinishPath, FinishPathPercentTest,
                         ::testing::Values(PercentCase{0, "0"},
                                           PercentCase{1, "12"},      // 12.5 goes down to the even 12
                                           PercentCase{3, "38"},      // 37.5 goes up to the even 38
                                           PercentCase{3.44f, "43"},  // the lost race on level 12
                                           PercentCase{8, "100"},
                                           PercentCase{8.8f, "110"}));  // past the finish, not clamped

// A 3-4-5 triangle: 30 and 40 give 50, and the car at 15 and 20 is 25 away, which is half.
// Measuring x alone would also give half (15 of 30), so it is the check on distance that tells the
// two apart.
TEST_F(FinishPathTest, TheProgressIsTheStraightLineDistanceFromTheStart) {
    finish->SetPosition({30, 0, 40});  // 50 away
    path->Init(start, finish, false, false);
    EXPECT_FLOAT_EQ(path->distance, 50);
    car->SetPosition({15, 0, 20});
    Frame();
    EXPECT_FLOAT_EQ(path->progress, 0.5f);
    EXPECT_EQ(path->GetPersentParh(), "50");
}

// A path of length zero would make progress a division by zero, so Init() logs an error and stays
// uninitialised. A null finish is treated the same way. The log is not cleared in between, hence
// the total of 2.
TEST_F(FinishPathTest, AFinishAtTheStartIsRefused) {
    finish->SetPosition({0, 0, 0});
    path->Init(start, finish, false, false);
    EXPECT_FALSE(path->init);
    EXPECT_EQ(Log::ErrorCount(), 1);
    path->Init(start, nullptr, false, false);
    EXPECT_FALSE(path->init);
    EXPECT_EQ(Log::ErrorCount(), 2);
}

// The marker stands at fill * 740 - 410, so 0.25 gives 185 - 410 = -225 and a full bar gives 330.
// At x = 12 the raw ratio is 1.5, but fill and marker stop at the end of the bar, unlike the
// reported percentage.
struct BarCase {
    float carX;
    float fill;
    float markerX;
};

class FinishPathBarTest : public FinishPathTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(FinishPathBarTest, FillsTheBarAndPlacesTheMarkerInsideIt) {
    path->Init(start, finish, false, false);
    CarAt(GetParam().carX);
    EXPECT_FLOAT_EQ(bar->fillAmount(), GetParam().fill);
    EXPECT_FLOAT_EQ(path->pointPosX, GetParam().markerX);
    EXPECT_FLOAT_EQ(point->localPosition().x, GetParam().markerX);
    EXPECT_FLOAT_EQ(point->localPosition().y, 0);
}

INSTANTIATE_TEST_SUITE_P(FinishPath, FinishPathBarTest,
                         ::testing::Values(BarCase{0, 0, -410}, BarCase{2, 0.25f, -225}, BarCase{4, 0.5f, -40},
                                           BarCase{8, 1, 330}, BarCase{12, 1, 330}));

// Distance alone has no sign: at x = -3 it would give 3/8 and move the marker to -132.5. The
// values from x = 2 must stay instead.
TEST_F(FinishPathTest, ACarBehindTheStartLeavesTheBarWhereItWas) {
    path->Init(start, finish, false, false);
    CarAt(2);
    CarAt(-3);
    EXPECT_FLOAT_EQ(path->progress, 0.25f);
    EXPECT_FLOAT_EQ(point->localPosition().x, -225);
}

// Reset() freezes the last value and does not clear it, so a finished race can still be read.
// Init() sets progress to 0 at once, and the next frame measures the car where it already stands,
// 6 of 8.
TEST_F(FinishPathTest, ResetStopsMeasuringUntilTheNextInit) {
    path->Init(start, finish, false, false);
    CarAt(2);
    path->Reset();
    CarAt(6);
    EXPECT_FLOAT_EQ(path->progress, 0.25f);
    path->Init(start, finish, false, false);
    EXPECT_FLOAT_EQ(path->progress, 0);
    Frame();
    EXPECT_FLOAT_EQ(path->progress, 0.75f);
}

TEST_F(FinishPathTest, AStartPointUnloadedWithItsLevelStopsTheBar) {
    path->Init(start, finish, false, false);
    CarAt(2);
    // The frame that follows lets the destruction take effect. If measuring went on, the car at 6
    // would read 0.75.
    GameObject::Destroy(start->gameObject());
    Frame();
    CarAt(6);
    EXPECT_FLOAT_EQ(path->progress, 0.25f);
}

struct OpponentCase {
    int level;
    bool bonusLevel;
    bool forcebot;
    bool shown;
};

class FinishPathOpponentTest : public FinishPathTest, public ::testing::WithParamInterface<OpponentCase> {};

// No frame is run after Init(), so the marker's visibility has to be settled by Init() itself.
TEST_P(FinishPathOpponentTest, ShowsTheOpponentMarkerOnlyWhenAnOpponentRaces) {
    GlobalVariables::levelOfGame = GetParam().level;
    path->Init(start, finish, GetParam().bonusLevel, GetParam().forcebot);
    EXPECT_EQ(pointBot->gameObject()->activeSelf(), GetParam().shown);
    EXPECT_EQ(path->calculateBot, GetParam().shown);
}

// Without a bonus level, an opponent races on multiples of 5 from level 5 on. A bonus level
// removes it even on level 5, and forcebot brings it back there whatever the level, as on level 3.
INSTANTIATE_TEST_SUITE_P(FinishPath, FinishPathOpponentTest,
                         ::testing::Values(OpponentCase{1, false, false, false}, OpponentCase{4, false, false, false},
                                           OpponentCase{5, false, false, true}, OpponentCase{10, false, false, true},
                                           OpponentCase{0, false, false, false},  // a multiple of 5 below 2
                                           OpponentCase{5, true, false, false},   // bonus level without opponent
                                           OpponentCase{3, true, true, true}));   // bonus race with the opponent

// The opponent is sqrt(6 * 6 + 4.5 * 4.5) = 7.5 from the start, which puts its marker at 283.75.
// Ignoring the lane would give 6/8 and 145. The fill stays with the car at 2/8.
TEST_F(FinishPathTest, TheOpponentMarkerFollowsTheOpponentButNotTheFill) {
    GlobalVariables::levelOfGame = 5;
    path->Init(start, finish, false, false);
    car->SetPosition({2, 0, 0});
    bot->SetPosition({6, 0, 4.5f});  // second lane: the distance counts it
    Frame();
    EXPECT_FLOAT_EQ(path->progressBot, 7.5f / 8);
    EXPECT_FLOAT_EQ(pointBot->localPosition().x, 7.5f / 8 * 740 - 410);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
}

TEST(PathBarTemplate, WiresTheMarkersAndTheFillAndStartsHidingNothing) {
    // The types are registered before the template is instantiated, because its components are
    // created from their registered names.
    RegisterUiTypes();
    RegisterFinishTypes();
    Log::SetEcho(false);
    Statics::ResetAll();
    // Cleared before the content is loaded, so the final count of 0 errors also covers
    // instantiating the template.
    Log::Clear();
    Application::contentPath = MUDLINE_CONTENT_DIR;
    SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");

    World world;
    std::string error;
    GameObject* barObject = Templates::Instantiate("ui/PathBar", nullptr, &error);
    ASSERT_TRUE(barObject) << error;
    world.Frame(1.0f / 60);
    auto* path = barObject->GetComponentInChildren<FinishPath>();
    ASSERT_TRUE(path);
    ASSERT_TRUE(path->point && path->pointBot && path->progressBar);
    EXPECT_EQ(path->progressBar->type, ImageType::Filled);
    EXPECT_EQ(path->progressBar->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(path->progressBar->fillAmount(), 0);
    // With a common parent, both markers share one coordinate system, and the same formula can
    // place either of them.
    EXPECT_EQ(path->point->parent(), path->pointBot->parent());

    Transform* start = GameObject::Create("Start")->transform();
    Transform* finish = GameObject::Create("Finish")->transform();
    finish->SetPosition({100, 0, 0});
    Transform* car = GameObject::Create("Car")->transform();
    car->SetPosition({50, 0, 0});
    path->car = car;
    // Level 2 has no opponent, so Init() hides the second marker. The car at 50 of 100 then gives
    // 0.5 * 740 - 410 = -40.
    GlobalVariables::levelOfGame = 2;
    path->Init(start, finish, false, false);
    world.Frame(1.0f / 60);
    EXPECT_FALSE(path->pointBot->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(path->point->localPosition().x, -40);
    EXPECT_FLOAT_EQ(path->progressBar->fillAmount(), 0.5f);
    EXPECT_EQ(Log::ErrorCount(), 0);
    Statics::ResetAll();
}

}  // namespace
