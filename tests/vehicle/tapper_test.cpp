// The tap-zone boost game as it ships (content/templates/ui/BoostGame): the schedule built from the
// level's chain of blocks, the zone's tap window, hits and misses, the counter's boost and drain,
// and the first-time tutorial with its stored flag.

#include "vehicle/tapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global_variables.h"
#include "localization/localization_types.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/store/settings_store.h"
#include "platform/ui/animation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "vehicle/block_points.h"
#include "vehicle/boost.h"
#include "vehicle/level_block_chain.h"
#include "vehicle/point_move.h"
#include "ui/game_ui_types.h"
#include "vehicle/vehicle_types.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class TapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        Input::Reset();
        InputSystem::ClearQueue();
        SettingsStore::UseMemoryBackend();
        RegisterUiTypes();
        RegisterLocalizationTypes();
        RegisterVehicleTypes();
        RegisterGameUiTypes();  // the screen-shape adapter beside the canvas scaler
        Application::contentPath = MUDLINE_CONTENT_DIR;
        SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
        world.AddSystem(&input);
    }
    void TearDown() override {
        InputSystem::ClearQueue();
        Input::Reset();
        Statics::ResetAll();
    }

    // The shipped game on `level`, built and started (its first frame run).
    Tapper* Game(int level, bool tutorialDone = true) {
        GlobalVariables::levelOfGame = level;
        if (tutorialDone) SettingsStore::SetInt(Tapper::kTutorialKey, 1);
        std::string error;
        GameObject* root = Templates::Instantiate("ui/BoostGame", nullptr, &error);
        EXPECT_TRUE(root) << error;
        if (!root) return nullptr;
        tapper = root->GetComponent<Tapper>();
        Frame();
        return tapper;
    }
    // A marker standing still at `angle` on the ring, as the newest on it.
    PointMove* MarkerAt(float angle) {
        GameObject* go = Templates::Instantiate(tapper->pointTemplate, tapper->parentPoints);
        PointMove* p = go->GetComponent<PointMove>();
        p->tapper = tapper;
        p->rotationValue = angle;
        tapper->activePoints.push_back(p);
        return p;
    }
    void Frame() { world.Frame(kFrame); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) Frame();
    }
    // The schedule's speeds, which tell the blocks apart (easy 90, medium 110, hard 135, tutorial 70).
    static std::vector<int32_t> BlockSpeeds(const Tapper& t) {
        std::vector<int32_t> speeds;
        for (int32_t s : t.speedLaunchPoint)
            if (speeds.empty() || speeds.back() != s) speeds.push_back(s);
        return speeds;
    }

    World world;
    InputSystem input;
    Tapper* tapper = nullptr;
};

TEST_F(TapperTest, ChainLaunchesItsBlocksInOrderThenRandomOnesOfTheSameIds) {
    ASSERT_TRUE(Game(1));
    tapper->levelBlockChain->blockChain = {"E:M:H"};
    tapper->Init();
    EXPECT_EQ(tapper->parseBlockID, (std::vector<std::string>{"E", "M", "H"}));
    EXPECT_EQ(BlockSpeeds(*tapper), (std::vector<int32_t>{90, 110, 135}));
    EXPECT_EQ(tapper->angleLaunchPoint.front(), 22);
    EXPECT_EQ(tapper->angleLaunchPoint.back(), 15);
    const size_t built = tapper->timeLaunchPoint.size();

    // Once every marker has flown, each frame that finds the schedule spent appends one more block.
    tapper->pointNumber = static_cast<int32_t>(built);
    tapper->StartGame();
    Frame();
    ASSERT_GT(tapper->timeLaunchPoint.size(), built);
    const int32_t appended = tapper->speedLaunchPoint[built];
    EXPECT_TRUE(appended == 90 || appended == 110 || appended == 135) << appended;
}

TEST_F(TapperTest, LevelBeyondTheChainsTakesARandomChain) {
    ASSERT_TRUE(Game(40));
    std::vector<std::string> chains;
    for (int i = 0; i < 30; ++i) chains.push_back(i % 2 ? "H:H" : "M");
    tapper->levelBlockChain->blockChain = chains;
    tapper->Init();
    ASSERT_FALSE(tapper->parseBlockID.empty());
    EXPECT_TRUE(tapper->parseBlockID == std::vector<std::string>{"M"} || tapper->parseBlockID == (std::vector<std::string>{"H", "H"}));
    // The shipped chains cover the forty levels, hardest last.
    ASSERT_TRUE(Game(40));
    EXPECT_EQ(tapper->levelBlockChain->blockChain.size(), 40u);
    EXPECT_EQ(tapper->parseBlockID, (std::vector<std::string>{"M", "H", "H"}));
}

TEST_F(TapperTest, ZoneWindowFollowsItsHalfWidth) {
    ASSERT_TRUE(Game(1));
    Seconds(4);  // the width sequence has blended the zone to its first 20 degrees
    EXPECT_EQ(tapper->min, 160);
    EXPECT_EQ(tapper->max, 200);
    EXPECT_NEAR(tapper->tapZone->fillAmount(), 20.0f / 180, 1e-3f);
    const struct {
        float angle;
        int32_t min, max;
    } cases[] = {{20.4f, 160, 201}, {15, 165, 195}, {0, 180, 180}};
    for (const auto& c : cases) {
        tapper->currentAngle = c.angle;
        tapper->ShowZone();
        EXPECT_EQ(tapper->min, c.min) << c.angle;
        EXPECT_EQ(tapper->max, c.max) << c.angle;
    }
}

TEST_F(TapperTest, TapInTheZoneCollectsTheOlderMarkerOnly) {
    ASSERT_TRUE(Game(1));
    tapper->currentAngle = 20;
    tapper->ShowZone();
    tapper->boost->maxSteps = 5;
    PointMove* older = MarkerAt(170);
    PointMove* newer = MarkerAt(-190);  // a backward marker counts by its size
    tapper->Tap();
    EXPECT_EQ(tapper->boost->curSteps, 1);
    ASSERT_EQ(tapper->activePoints.size(), 1u);
    EXPECT_EQ(tapper->activePoints[0], newer);
    EXPECT_FALSE(older->play);
    EXPECT_EQ(older->myColor.g, 1);  // hidden in white
    tapper->Tap();
    EXPECT_EQ(tapper->boost->curSteps, 2);
    EXPECT_EQ(tapper->boost->counter->text, "2/5");
}

TEST_F(TapperTest, MissEmptiesTheCounterAndLosesTheOldestMarker) {
    ASSERT_TRUE(Game(1));
    tapper->currentAngle = 20;
    tapper->ShowZone();
    tapper->boost->maxSteps = 5;
    tapper->boost->curSteps = 3;

    // No marker on the ring: still a miss, nothing to remove, and the target stays.
    tapper->Tap();
    EXPECT_EQ(tapper->boost->curSteps, 0);
    EXPECT_EQ(tapper->boost->maxSteps, 5);
    EXPECT_EQ(tapper->boost->counter->text, "0/5");
    EXPECT_TRUE(tapper->ringObj->isPlaying());

    // Markers outside the window: the oldest goes out in red.
    tapper->boost->curSteps = 2;
    PointMove* oldest = MarkerAt(90);
    MarkerAt(30);
    tapper->Tap();
    EXPECT_EQ(tapper->boost->curSteps, 0);
    ASSERT_EQ(tapper->activePoints.size(), 1u);
    EXPECT_EQ(oldest->myColor.g, 0);
    Seconds(0.5f);  // hidden and destroyed
    EXPECT_EQ(tapper->parentPoints->childCount(), 1);
}

TEST_F(TapperTest, MarkerSweepingPastTheZoneIsAMiss) {
    ASSERT_TRUE(Game(1));
    tapper->StartGame();
    Seconds(1.1f);  // the first easy marker is out
    ASSERT_EQ(tapper->activePoints.size(), 1u);
    tapper->boost->curSteps = 2;
    tapper->StopGame();  // no new markers, no taps: the one on the ring flies on
    Seconds(3);          // 90 degrees a second: past 202 within 2.3 s
    EXPECT_TRUE(tapper->activePoints.empty());
    EXPECT_EQ(tapper->parentPoints->childCount(), 0);  // hidden in red and gone
    EXPECT_EQ(tapper->boost->curSteps, 0);
}

TEST_F(TapperTest, FullCounterBoostsDrainsAndStartsOver) {
    ASSERT_TRUE(Game(1));
    int boosts = 0;
    Connection c = tapper->boostCompleted.Connect([&] { ++boosts; });
    tapper->currentAngle = 20;
    tapper->ShowZone();
    tapper->StartGame();
    tapper->boost->maxSteps = 2;
    MarkerAt(180);
    tapper->Tap();
    MarkerAt(175);
    PointMove* left = MarkerAt(40);
    tapper->Tap();
    EXPECT_EQ(boosts, 1);
    EXPECT_TRUE(tapper->boostTime);
    EXPECT_FALSE(tapper->startGame);
    EXPECT_TRUE(tapper->activePoints.empty());
    EXPECT_EQ(left->myColor.r, 1);
    EXPECT_EQ(left->myColor.g, 1);  // the rest go out in white
    EXPECT_TRUE(tapper->boost->AddStep());  // ignored while the boost shows
    EXPECT_EQ(tapper->boost->curSteps, 2);

    Seconds(0.2f);
    EXPECT_EQ(tapper->boost->counter->text, "BOOST");
    Seconds(1.5f);
    EXPECT_GT(tapper->boost->progressBar->fillAmount(), 0.3f);
    EXPECT_LT(tapper->boost->progressBar->fillAmount(), 0.7f);
    Seconds(2);
    EXPECT_FALSE(tapper->boostTime);
    EXPECT_FALSE(tapper->boost->boostIsActive);
    EXPECT_EQ(tapper->boost->curSteps, 0);
    const int target = tapper->boost->maxSteps;
    EXPECT_TRUE(target >= 3 && target <= 5) << target;  // a new target from the shipped variants
    EXPECT_EQ(tapper->boost->counter->text, "0/" + std::to_string(target));
    EXPECT_FALSE(tapper->startGame);  // stopped until the scene starts it again
}

TEST_F(TapperTest, TutorialRunsOnceAndStoresItsFlag) {
    for (int stored : {0, 2}) {  // no flag, or any value but 1
        SCOPED_TRACE(stored);
        SettingsStore::SetInt(Tapper::kTutorialKey, stored);
        ASSERT_TRUE(Game(1, false));
        EXPECT_TRUE(tapper->tutorialGame);
        EXPECT_EQ(BlockSpeeds(*tapper).front(), 70);  // the tutorial block leads the schedule
        EXPECT_EQ(tapper->timeLaunchPoint.size(), 3u + 5u + 5u + 6u);
    }
    tapper->StartGame();
    tapper->boost->curSteps = 1;
    tapper->boost->maxSteps = 5;
    // Taps before the hint has finished are ignored completely: no miss.
    Seconds(2);
    tapper->Tap();
    EXPECT_EQ(tapper->boost->curSteps, 1);
    EXPECT_FALSE(tapper->ringObj->isPlaying());

    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        for (int i = 0; i < 400 && !tapper->tutorialAccessTap; ++i) Frame();
        ASSERT_TRUE(tapper->tutorialAccessTap);
        EXPECT_EQ(tapper->speedTutorialFactor, 0);  // the markers wait for the tap
        EXPECT_GT(tapper->tutorialImage->alpha, 0.9f);
        // The slowed marker waits in the zone: the tutorial's tap is a hit.
        ASSERT_FALSE(tapper->activePoints.empty());
        EXPECT_NEAR(tapper->activePoints[0]->rotationValue, 180, 12);
        tapper->Tap();
        EXPECT_EQ(tapper->tutorialImage->alpha, 0);
        EXPECT_EQ(tapper->boost->curSteps, 2 + step);
        EXPECT_EQ(SettingsStore::GetInt(Tapper::kTutorialKey) == 1, step == 2);
    }
    EXPECT_FALSE(tapper->tutorialGame);
    Seconds(0.3f);
    EXPECT_EQ(tapper->speedTutorialFactor, 1);

    // The next game (a level loaded later) plays without it.
    ASSERT_TRUE(Game(2, false));
    EXPECT_FALSE(tapper->tutorialGame);
    EXPECT_EQ(BlockSpeeds(*tapper).front(), 90);
}

TEST_F(TapperTest, SecondFingerEnterAndOtherMouseButtonsTap) {
    ASSERT_TRUE(Game(1));
    InputSystem::QueuePointer(PointerPhase::Down, 270, 800);  // the throttle's finger coming down is a press too
    Frame();
    EXPECT_TRUE(Tapper::TapPressed());
    Frame();
    EXPECT_FALSE(Tapper::TapPressed());  // held, not pressed again
    InputSystem::QueueFinger(1, PointerPhase::Down, 270, 300);
    Frame();
    EXPECT_TRUE(Tapper::TapPressed());
    Frame();
    EXPECT_FALSE(Tapper::TapPressed());
    InputSystem::QueueKey(KeyCode::Return, true);
    Frame();
    EXPECT_TRUE(Tapper::TapPressed());
    InputSystem::QueueMouseButton(1, true, 10, 10);
    Frame();
    EXPECT_TRUE(Tapper::TapPressed());
}

}  // namespace
