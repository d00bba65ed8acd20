// The reward games' last word: the watch of the launched car on its own, then on the finish screen
// of a small world where the run-out has no volumes at all, so that only the watch can end the game.

#include "finish/launched_car_watch.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/global_variables.h"
#include "finish/finish_save.h"
#include "finish/finish_ui.h"
#include "finish/muliplier_touch.h"
#include "finish/touch_to_go.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "vehicle/player_controller.h"

namespace {

using Ending = LaunchedCarWatch::Ending;

// The three triples are position, velocity and up direction, in the order the cases below use
// them. Arming at height 1 matters for the fall cases: -2.1 ends the watch and -1.9 does not, so
// the limit lies about 3 below this launch height.
const LaunchedCarWatch::Car kLaunched{{0, 1, 0}, {0, 0, 0}, {0, 1, 0}};

// The cases fill this by position in braces, so the order of the fields is part of the table
// below.
struct WatchCase {
    const char* what;
    LaunchedCarWatch::Car car;  // held for `seconds` after the launch
    float seconds;
    Ending ending;  // what the watch says by then
};

// "at rest, not yet for long" -> AtRestNotYetForLong
std::string CaseName(const ::testing::TestParamInfo<WatchCase>& info) {
    // GoogleTest accepts only letters, digits and underscores in a case name and wants each name
    // in a suite to be different, so two descriptions must not differ by punctuation or capitals
    // alone.
    std::string name;
    bool upper = true;
    for (const char* p = info.param.what; *p; ++p) {
        // std::isalnum and std::toupper are undefined for negative values, which a plain char may
        // hold.
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (!std::isalnum(ch)) {
            upper = true;
            continue;
        }
        name += static_cast<char>(upper ? std::toupper(ch) : ch);
        upper = false;
    }
    return name;
}

class LaunchedCarWatchCases : public ::testing::TestWithParam<WatchCase> {};

// Arms one watch, feeds it the same car state at 60 frames a second and counts what it says. Going
// on after an ending is deliberate: a watch that repeated itself would push the count past 1.
TEST_P(LaunchedCarWatchCases, EndsOnlyOnRestOverturnOrFall) {
    const WatchCase& c = GetParam();
    LaunchedCarWatch watch;
    watch.Arm(kLaunched);
    Ending said = Ending::None;
    int endings = 0;
    // Adding 0.5 rounds to the nearest whole frame: 2.9 s gives 174 frames, 3.05 s gives 183, and
    // 0.02 s gives a single one.
    for (int frame = 0; frame < static_cast<int>(c.seconds * 60 + 0.5f); ++frame) {
        Ending e = watch.Watch(c.car, 1.0f / 60);
        if (e != Ending::None) said = e, ++endings;
    }
    EXPECT_EQ(said, c.ending) << c.what;
    EXPECT_LE(endings, 1) << c.what << ": an ending is said once";
    // The watch disarms itself as it speaks, so it may still be armed only where no ending was
    // expected.
    EXPECT_EQ(watch.Armed(), c.ending == Ending::None) << c.what;
}

// The cases sit in pairs on either side of a limit. A speed of 0.5 counts as rest and 0.75 does
// not; rest needs between 2.9 and 3.05 s. The roof case slides at 8, so only the overturn timer
// can end it, at about 5 s. A fall has no timer and ends on the first frame. The 30 s cases
// outlast both timers, which shows that their state never starts one.
INSTANTIATE_TEST_SUITE_P(
    Watch, LaunchedCarWatchCases,
    ::testing::Values(WatchCase{"running on", {{40, 1, 0}, {20, 0, 0}, {0, 1, 0}}, 30, Ending::None},
                      WatchCase{"crawling just above the rest speed", {{40, 1, 0}, {0.75f, 0, 0}, {0, 1, 0}}, 30, Ending::None},
                      WatchCase{"at rest, not yet for long", {{40, 1, 0}, {0.5f, 0, 0}, {0, 1, 0}}, 2.9f, Ending::None},
                      WatchCase{"at rest", {{40, 1, 0}, {0.5f, 0, 0}, {0, 1, 0}}, 3.05f, Ending::AtRest},
                      WatchCase{"on its roof, sliding", {{40, 1, 0}, {8, 0, 0}, {0, -1, 0}}, 5.05f, Ending::Overturned},
                      WatchCase{"on its side, not yet for long", {{40, 1, 0}, {8, 0, 0}, {1, 0.2f, 0}}, 4.9f, Ending::None},
                      WatchCase{"tilted on a bank", {{40, 1, 0}, {8, 0, 0}, {0.7f, 0.7f, 0}}, 30, Ending::None},
                      WatchCase{"below the run-out", {{40, -2.1f, 0}, {10, -10, 0}, {0, 1, 0}}, 0.02f, Ending::Fallen},
                      WatchCase{"in a dip of the run-out", {{40, -1.9f, 0}, {10, 0, 0}, {0, 1, 0}}, 30, Ending::None}),
    CaseName);

TEST(LaunchedCarWatch, ARestInterruptedStartsAgainAndAnUnarmedWatchSaysNothing) {
    LaunchedCarWatch watch;
    const LaunchedCarWatch::Car still{{40, 1, 0}, {0, 0, 0}, {0, 1, 0}}, rolling{{40, 1, 0}, {3, 0, 0}, {0, 1, 0}};
    // Ten seconds in one step is past the rest limit, so only the missing Arm can keep the watch
    // quiet here.
    EXPECT_EQ(watch.Watch(still, 10), Ending::None) << "not armed before a launch";
    watch.Arm(kLaunched);
    EXPECT_EQ(watch.Watch(still, 2.5f), Ending::None);
    EXPECT_EQ(watch.Watch(rolling, 0.1f), Ending::None);
    // Without the reset by the rolling step, 2.5 + 2.5 s would already be over the limit. Counted
    // afresh, this rest ends in the next call, at 2.5 + 0.6 = 3.1 s.
    EXPECT_EQ(watch.Watch(still, 2.5f), Ending::None) << "the rest counts again from the last move";
    EXPECT_EQ(watch.Watch(still, 0.6f), Ending::AtRest);
    EXPECT_EQ(watch.Watch(still, 10), Ending::None) << "said once";
    watch.Arm(kLaunched);
    watch.Disarm();
    EXPECT_EQ(watch.Watch(still, 10), Ending::None);
}

// The finish screen with its two games, a race controller that knows the player's car, and a car
// that floats where the test puts it: no run-out, no volumes.
class RewardGameEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Warned searches the whole log, so lines left by an earlier test would count as this
        // test's warning.
        Log::Clear();
        Statics::ResetAll();
        Time::Reset();
        SettingsStore::UseMemoryBackend();
        SettingShopCustomize::ResetCatalogue();
        GlobalVariables::levelOfGame = 3;

        GameObject* carObject = GameObject::Create("Car");
        carObject->transform()->SetPosition({0, 1, 0});
        car = carObject->AddComponent<Rigidbody>();
        // Nothing holds the car up in this world. With gravity on it would drop below the fall
        // limit and end each game by itself.
        car->useGravity = false;
        // A car standing still is the main subject here, so the body must not be put to sleep
        // while the watch is timing it.
        car->neverSleep = true;
        PlayerController* player = carObject->AddComponent<PlayerController>();
        player->rb = car;
        screen = GameObject::Create("FinishUI")->AddComponent<FinishUI>();
        screen->playerController = player;
        screen->levelMultiplier = Window("Needle");
        needle = screen->levelMultiplier->AddComponent<MuliplierTouch>();
        needle->powerFalingCurve = Curve::Constant(0, 1, 0.3f);
        screen->levelRoulette = Window("Roulette");
        roulette = screen->levelRoulette->AddComponent<TouchToGo>();
        roulette->powerFalingCurve = Curve::Constant(0, 1, 0.3f);
        screen->levelComplete = Window("Complete");
        screen->levelFilled = Window("Failed");
        screen->title = GameObject::Create("Title")->AddComponent<Text>();
        screen->rewardCollected = GameObject::Create("Reward")->AddComponent<Text>();
        screen->buttonNext = GameObject::Create("Next")->AddComponent<Button>();
        screen->buttonMultiply = GameObject::Create("Multiply")->AddComponent<Button>();
        screen->buttonNoThanks = GameObject::Create("NoThanks")->AddComponent<Button>();
        screen->rewardAfterMulty = GameObject::Create("MultiplyLabel")->AddComponent<Text>();
        screen->multyplyFactor = GameObject::Create("Factor")->AddComponent<Text>();
        world.Frame(1.0f / 60);
    }
    void TearDown() override { Statics::ResetAll(); }

    GameObject* Window(const char* name) {
        GameObject* o = GameObject::Create(name);
        // Opened reads the window's own active flag, so the complete window has to start switched
        // off.
        o->SetActive(false);
        return o;
    }
    void Step(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) world.Frame(1.0f / 60);
    }
    bool Opened() const { return screen->levelComplete->activeSelf(); }
    bool Warned() const {
        for (const LogLine& line : Log::Peek())
            if (line.text.find("FinishUI-LaunchedCarWatch-") != std::string::npos) return true;
        return false;
    }
    // A won needle level: the game charges without taps and launches after its 3.5 s.
    void LaunchNeedle() {
        // The second argument picks the game: false for the needle, true for the roulette as in
        // the tests further down.
        screen->SetWindow(true, false);
        Step(MuliplierTouch::kSeconds + 0.1f);
        // ASSERT_FALSE returns from the function it stands in, so this helper has to return void.
        ASSERT_FALSE(needle->init) << "the needle game did not launch";
    }
    void Roll(Vector3 velocity) { car->SetVelocity(velocity); }

    // As a member the world is built before SetUp and destroyed after TearDown, so both resets of
    // the statics run while it exists.
    World world;
    Rigidbody* car = nullptr;
    FinishUI* screen = nullptr;
    MuliplierTouch* needle = nullptr;
    TouchToGo* roulette = nullptr;
};

TEST_F(RewardGameEndTest, ACarAtRestPastEveryVolumeEndsTheNeedleGameWithTheRewardReached) {
    LaunchNeedle();
    // The car has stood still since the launch; moving now clears that rest, so the timing below
    // begins at the later stop.
    Roll({20, 0, 0});
    Step(2);
    FinishUI::SetReward(60);  // the last point the car passed
    Roll({0, 0, 0});
    // Stops 0.2 s short of the limit; the next 0.4 s step carries the rest 0.2 s past it.
    Step(LaunchedCarWatch::kRestSeconds - 0.2f);
    EXPECT_FALSE(Opened()) << "a car only just stopped may still be seen by a stop detector";
    Step(0.4f);
    ASSERT_TRUE(Opened()) << "the reward game never ended";
    // 60 doubled is 120, and a tenth of that is 12, which makes 132.
    EXPECT_EQ(screen->rewardCollected->text, "+132") << "60 doubled, with the basic car's tenth";
    EXPECT_TRUE(FinishUI::returnCameraToGameplay);
    EXPECT_TRUE(Warned()) << "the run-out let the car stop outside its volumes: that is said";
}

TEST_F(RewardGameEndTest, ACarOverturnedOrFallenEndsItToo) {
    for (bool fallen : {false, true}) {
        SCOPED_TRACE(fallen ? "fallen" : "overturned");
        LaunchNeedle();
        FinishUI::SetReward(40);
        // A speed of 12 is far above rest, so neither pass can end as AtRest.
        Roll({12, 0, 0});
        if (fallen) {
            // Height -4 is 5 below the launch, well past the fall limit, so a tenth of a second is
            // enough. The half turn about x in the other branch points the up direction down and
            // has to last its full time.
            car->MovePosition({30, -4, 0});
        } else {
            car->MoveRotation(Quaternion::Euler(180, 0, 0));
        }
        Step(fallen ? 0.1f : LaunchedCarWatch::kOverturnedSeconds + 0.1f);
        EXPECT_TRUE(Opened());
        // 40 doubled is 80, plus a tenth, 8.
        EXPECT_EQ(screen->rewardCollected->text, "+88");
        // Both passes share one car and one screen. It must be back at height 1, upright and still
        // before the next launch, or the second game would start with a car already overturned.
        car->MovePosition({0, 1, 0});
        car->MoveRotation(Quaternion::identity);
        Roll({0, 0, 0});
        Step(0.1f);
    }
}

TEST_F(RewardGameEndTest, TheRouletteFallenOffItsDrumPaysTheFallbackAndKeepsItsCamera) {
    screen->SetWindow(true, true);
    Step(0.1f);
    roulette->Tap();
    Step(0.1f);
    ASSERT_FALSE(roulette->init);
    Roll({15, 0, 0});
    // No reward is set in this test, so the amount shown can only come from the roulette's own
    // fallback.
    car->MovePosition({34, -6, 0});
    Step(0.1f);
    ASSERT_TRUE(Opened());
    EXPECT_EQ(screen->rewardCollected->text, "+" + std::to_string(FinishSave::FallbackReward));
    EXPECT_FALSE(FinishUI::returnCameraToGameplay) << "the roulette's own ending keeps the roulette view";
}

TEST_F(RewardGameEndTest, AVolumeThatSpeaksFirstLeavesTheWatchSilent) {
    LaunchNeedle();
    FinishUI::SetReward(30);
    Roll({0, 0, 0});
    Step(0.5f);
    FinishUI::ShowFinalWindow(true, false, false);  // the stop detector saw the car stop
    Step(0.1f);
    ASSERT_TRUE(Opened());
    const std::string shown = screen->rewardCollected->text;
    // The car has been still throughout, so a watch left armed after the volume's ending would
    // speak within this time and change the text or log its warning.
    Step(LaunchedCarWatch::kRestSeconds + 1);
    EXPECT_EQ(screen->rewardCollected->text, shown);
    EXPECT_FALSE(Warned());
}

TEST_F(RewardGameEndTest, ACarAtRestWhileTheGameChargesIsNotYetLaunched) {
    screen->SetWindow(true, true);
    Roll({0, 0, 0});
    // About 8 s: past the rest limit, yet short of the 30 s after which the roulette launches
    // without a tap.
    Step(LaunchedCarWatch::kRestSeconds + 5);
    EXPECT_TRUE(roulette->init);
    EXPECT_FALSE(Opened()) << "the roulette waits for its tap";
    EXPECT_FALSE(Warned());
}

}  // namespace
