// The two reward games, the run-out's reward points and the roulette's prize rules on a small world
// without a car: the games' launches are read from their state, the points are entered by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/global_variables.h"
#include "finish/finish_listener_roulette.h"
#include "finish/finish_types.h"
#include "finish/finish_ui.h"
#include "finish/muliplier_touch.h"
#include "finish/multiplier_reward_point.h"
#include "finish/multiplier_reward_point_multy.h"
#include "finish/roulette_get_prize.h"
#include "finish/touch_to_go.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/field_registry.h"

namespace {

// Holds one game of each kind, both ticking in the same world with no finish screen attached.
// Tests call Init to begin a charge and read `init`, which stays true while the game charges and
// turns false at the launch.
class RewardGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // FinishUI::coinReward is static, so without this a reward from one test would still be
        // there in the next.
        Statics::ResetAll();
        Time::Reset();
        needle = GameObject::Create("Needle")->AddComponent<MuliplierTouch>();
        needle->arrow = GameObject::Create("Arrow")->transform();
        needle->powerFalingCurve = Curve::Constant(0, 1, 0.3f);
        roulette = GameObject::Create("Roulette")->AddComponent<TouchToGo>();
        roulette->powerFalingCurve = Curve::Constant(0, 1, 0.3f);
        world.Frame(1.0f / 60);
    }
    void TearDown() override { Statics::ResetAll(); }
    void Step(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) world.Frame(1.0f / 60);
    }
    // A collider tagged as the player's car, handed to a point's trigger call.
    Collider* Car() {
        GameObject* car = GameObject::Create("Car");
        car->tag = "Player";
        return car->AddComponent<BoxCollider>();
    }

    World world;
    MuliplierTouch* needle = nullptr;
    TouchToGo* roulette = nullptr;
};

// Init draws the allowance at random, so the test looks at the ends of the range over many draws.
// With four even values, missing one of them in 200 draws has a chance of 0.75 to the power 200,
// which is practically nil.
TEST_F(RewardGamesTest, Needle_AllowsSevenToTenTaps) {
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
        needle->Init();
        seen.push_back(needle->touchCount);
    }
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 7);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 10);
}

TEST_F(RewardGamesTest, Needle_TheTapPastTheAllowanceLaunchesAtOnce) {
    needle->Init();
    // Set after Init, which draws its own value and would overwrite this one.
    needle->touchCount = 7;
    for (int i = 0; i < 7; ++i) needle->Tap();
    // Seven taps use up the allowance but do not pass it, so this frame must leave the game
    // charging.
    world.Frame(1.0f / 60);
    EXPECT_TRUE(needle->init);
    needle->Tap();
    needle->Tap();
    // Nine taps were made but 8 are counted: once the allowance is passed, further taps are
    // ignored.
    EXPECT_EQ(needle->currentTouchCount, 8);
    world.Frame(1.0f / 60);
    EXPECT_FALSE(needle->init);
}

TEST_F(RewardGamesTest, Needle_WithoutTapsLaunchesAfterThreeAndAHalfSecondsNearRest) {
    needle->Init();
    // 3.45 s is 207 frames and the next step adds 6, so the two checks stand on either side of
    // frame 210, the 3.5 s mark.
    Step(3.45f);
    EXPECT_TRUE(needle->init);
    EXPECT_LT(needle->power, 0.05f);
    Step(0.1f);
    EXPECT_FALSE(needle->init);
}

TEST_F(RewardGamesTest, Needle_FastTappingHoldsFullPowerAndTheNeedleRight) {
    needle->Init();
    // The highest allowance, so that ten taps stay within it. At one every 0.1 s they take 1 s,
    // and neither the tap count nor the timer launches the game before the power is read.
    needle->touchCount = 10;
    for (int i = 0; i < 10; ++i) {
        needle->Tap();
        Step(0.1f);
    }
    EXPECT_GT(needle->newPower, 0.9f);
    EXPECT_GT(needle->power, 0.85f);
    // The angle is read back in the range 0 to 360, so a needle at -50 comes out as 310, and 310 -
    // 360 gives -50 again. The subtraction fits only a needle on the negative side, which the high
    // power ensures.
    EXPECT_NEAR(needle->arrow->localEulerAngles().z - 360, MuliplierTouch::NeedleAngle(needle->power), 0.5f);
    EXPECT_FLOAT_EQ(MuliplierTouch::NeedleAngle(0), 50);
    EXPECT_FLOAT_EQ(MuliplierTouch::NeedleAngle(1), -50);
}

TEST_F(RewardGamesTest, Roulette_LaunchesOnTheFirstTapAtFullPower) {
    roulette->Init();
    // Unlike the needle game, charging for a while does not wear the roulette down; its power only
    // has to stay within the maximum.
    Step(1);
    EXPECT_TRUE(roulette->init);
    EXPECT_LE(roulette->newPower, TouchToGo::kMaxRevPower);
    roulette->Tap();
    world.Frame(1.0f / 60);
    EXPECT_FALSE(roulette->init);
}

TEST_F(RewardGamesTest, Roulette_WithoutATapLaunchesAfterThirtySeconds) {
    roulette->Init();
    // 1794 frames, just short of 30 s; the 12 frames that follow take it to 30.1 s.
    Step(29.9f);
    EXPECT_TRUE(roulette->init);
    EXPECT_FLOAT_EQ(roulette->newPower, TouchToGo::kMaxRevPower);
    Step(0.2f);
    EXPECT_FALSE(roulette->init);
}

// The two games share their fields through one base; the finish screen's content names each on
// the game itself, once, and only the needle game has a needle.
TEST(RewardGameFields, BothGamesNameTheSharedFieldsOnceAndOnlyTheNeedleHasANeedle) {
    // Fills the registry that the lookups below read; without it Find would have nothing to return
    // for either game.
    RegisterFinishTypes();
    const struct {
        const char* type;
        std::vector<std::string> has, lacks;
    } cases[] = {
        {"MuliplierTouch", {"arrow", "arrowShadow", "finishUI", "playerController", "engineSound", "tapButton"}, {"cameraSoftMove"}},
        {"TouchToGo", {"cameraSoftMove", "finishUI", "playerController", "engineSound", "tapButton"}, {"arrow", "arrowShadow"}},
    };
    const std::vector<std::string> shared = {"power", "powerFalingCurve", "hardPowerRotateCurve", "boostFalingPowerCurve",
                                             "newPower", "speedFaling", "rotate", "init", "touchCount",
                                             "timerForMiniGame", "timeForBump", "timerFalingPower"};
    for (const auto& c : cases) {
        const TypeInfo* info = TypeRegistry::Find(c.type);
        // Has to be an ASSERT, since `info` is dereferenced straight after.
        ASSERT_NE(info, nullptr) << c.type;
        std::vector<std::string> has = c.has;
        has.insert(has.end(), shared.begin(), shared.end());
        for (const std::string& name : has) {
            // Counts the entries instead of using FindField, because a field registered both by
            // the shared base and by the game would still be found, and only the count shows the
            // double.
            const auto named = std::count_if(info->fields.begin(), info->fields.end(),
                                             [&](const FieldInfo& f) { return f.name == name; });
            EXPECT_EQ(named, 1) << c.type << "." << name;
        }
        for (const std::string& name : c.lacks) EXPECT_EQ(info->FindField(name), nullptr) << c.type << "." << name;
        for (const char* method : {"Init", "Tap"}) EXPECT_NE(info->FindMethod(method), nullptr) << c.type << "." << method;
    }
}

// Three points are passed in turn. The result is the last one doubled, 80 x 2 = 160, and not the
// sum, which would give 280.
TEST_F(RewardGamesTest, RewardPoints_TheLastPointPassedSetsTheReward) {
    Collider* car = Car();
    for (int reward : {20, 40, 80}) {
        auto* point = GameObject::Create("Point")->AddComponent<MultiplierRewardPoint>();
        point->reward = reward;
        point->OnTriggerEnter(car);
        // The second entry carries a reward no other point has, so a point that paid twice would
        // show up at once as 2000.
        point->reward = 1000;
        point->OnTriggerEnter(car);
    }
    EXPECT_EQ(FinishUI::coinReward, 160);
}

TEST_F(RewardGamesTest, RewardPoints_OnlyThePlayersCarCounts) {
    auto* point = GameObject::Create("Point")->AddComponent<MultiplierRewardPoint>();
    GameObject* bot = GameObject::Create("Bot");
    bot->tag = "Bot";
    point->OnTriggerEnter(bot->AddComponent<BoxCollider>());
    // A bot must not use the point up either, or the player arriving later would get nothing from
    // it.
    EXPECT_TRUE(point->active);
    EXPECT_EQ(FinishUI::coinReward, 0);
}

TEST_F(RewardGamesTest, RewardPointMulty_PaysByThePickups) {
    struct Case {
        float multy;
        int pickups;
        int32_t base;
    };
    // The amounts follow multy x pickups x 10 with the fraction dropped: 1.5 x 7 x 10 = 105, while
    // 0.25 x 3 x 10 = 7.5 pays 7.
    for (Case c : {Case{1.5f, 7, 105}, Case{1, 0, 0}, Case{0.25f, 3, 7}, Case{2, 12, 240}})
        EXPECT_EQ(MultiplierRewardPointMulty::Amount(c.multy, c.pickups), c.base) << c.multy << " x " << c.pickups;

    GlobalVariables::softCurrency2 = 7;
    auto* point = GameObject::Create("Point")->AddComponent<MultiplierRewardPointMulty>();
    point->multy = 1.5f;
    point->OnTriggerEnter(Car());
    // The point reads the pickups from softCurrency2 and passes on 105, which the finish screen
    // doubles to 210.
    EXPECT_EQ(FinishUI::coinReward, 210);
}

TEST_F(RewardGamesTest, Roulette_PrizeOfTheLowestMarkerBelowZero) {
    auto* table = GameObject::Create("Wheel")->AddComponent<RouletteGetPrize>();
    table->prizes = {"350", "Box", "500", "Bonus"};
    // Markers and prizes are matched by index, so both lists must keep the same order.
    for (int i = 0; i < 4; ++i) table->points.push_back(GameObject::Create("Point")->transform());
    struct Case {
        std::vector<float> heights;
        std::string prize;
    };
    // Heights 1, -2, -5, 3 pick marker 2, "500". With no marker below zero the first prize stands,
    // as for 4, 3, 2, 1. On a tie at -3 the earlier marker wins, which gives "Box".
    for (const Case& c : {Case{{1, -2, -5, 3}, "500"}, Case{{4, 3, 2, 1}, "350"}, Case{{1, -3, 2, -3}, "Box"},
                          Case{{-0.5f, 0, 0, 0}, "350"}, Case{{2, 2, 2, -0.1f}, "Bonus"}}) {
        for (int i = 0; i < 4; ++i) table->points[i]->SetPosition({0, c.heights[i], 0});
        EXPECT_EQ(table->GetPrize(), c.prize);
    }
    // The last heights still pick marker 3, but only prizes 0 and 1 are left, so this covers an
    // index past the end of the prizes.
    table->prizes.resize(2);
    EXPECT_EQ(table->GetPrize(), "");
}

TEST(RoulettePrizes, WhatEachPrizeGives) {
    struct Case {
        const char* prize;
        int32_t reward;
        bool bonus, box;
    };
    // A number is not simply read from the text: "350" and "500" pay their value, while "700" is
    // unknown and pays 0. No prize sets both flags.
    for (Case c : {Case{"Box", 0, false, true}, Case{"350", 350, false, false}, Case{"500", 500, false, false},
                   Case{"Bonus", 0, true, false}, Case{"700", 0, false, false}, Case{"", 0, false, false}}) {
        FinishListenerRoulette::Prize p = FinishListenerRoulette::PrizeOf(c.prize);
        EXPECT_EQ(p.reward, c.reward) << c.prize;
        EXPECT_EQ(p.isBonusLevel, c.bonus) << c.prize;
        EXPECT_EQ(p.showBox, c.box) << c.prize;
    }
}

}  // namespace
