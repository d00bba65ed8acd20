/*
 * Checks how the opponent's driver picks a power profile, scales it by a hardness and passes the
 * smoothed result to the rig. The choice is first tested alone through a static call, then in
 * races where the controller forwards mode, start and stop to the driver. The profiles are
 * constant curves, so the expected power follows from the hardness.
 */
#include "opponent/bot_ai.h"

#include <set>

#include "opponent_fixture.h"
#include "platform/engine/random.h"

namespace {

using BotAITest = OpponentTest;

std::vector<Curve> NineFlatProfiles() {
    std::vector<Curve> states;
    for (int i = 0; i < 9; ++i) states.push_back(Curve::Constant(0, 1, 1));
    return states;
}

TEST(BotAICandidates, EachModeSwitchesOnlyToItsProfiles) {
    struct Case {
        int mode;
        std::set<int> indices;
    };
    for (const Case& c : {Case{0, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, Case{1, {1, 3, 4, 5, 6, 7, 8}}, Case{2, {1, 3, 5, 6}},
                          Case{3, {1, 3, 6}}, Case{4, {1, 3, 6}}, Case{5, {1, 3, 6}}, Case{9, {0, 1, 2, 3, 4, 5, 6, 7, 8}}}) {
        Random::InitState(7);
        std::set<int> seen;
        // With 400 seeded draws compared as a set, the test fails both on a forbidden profile and
        // on an allowed one that never comes. Mode 9 gets all nine, like mode 0.
        for (int draw = 0; draw < 400; ++draw) seen.insert(BotAI::ChooseProfile(c.mode, 9));
        EXPECT_EQ(seen, c.indices) << "mode " << c.mode;
    }
}

TEST_F(BotAITest, AfterTheFirstProfileARestrictedModeNeverPlaysTheWeakOnes) {
    MakeBot({0, 5, 0});
    ai->states = NineFlatProfiles();
    ai->stateIndex = 0;  // the first profile of a race is whatever the last race left
    bot->SetMode(2);
    bot->StartGame();
    std::set<int> played;
    // Samples fall at 7.5 s, 12.5 s and so on, which leaves out the first profile, as it may be a
    // weak one.
    Seconds(2.5f);  // sample in the middle of each profile
    for (int profile = 0; profile < 30; ++profile) {
        Seconds(5);
        played.insert(ai->stateIndex);
    }
    for (int weak : {0, 2, 4, 7, 8}) EXPECT_EQ(played.count(weak), 0u) << "profile " << weak;
    EXPECT_GT(played.size(), 1u);
}

TEST_F(BotAITest, HardnessScalesTheProfileAndIsDrawnPerRace) {
    MakeBot({0, 5, 0});
    ai->states = {Curve::Constant(0, 1, 1)};
    for (int race = 0; race < 20; ++race) {
        ai->StartGame();
        EXPECT_GE(ai->hardness, 0.7f);
        EXPECT_LE(ai->hardness, 1.0f);
    }
    // Replaces the random draw, so the target is 1 x 0.8.
    ai->hardness = 0.8f;
    Steps(1);
    EXPECT_FLOAT_EQ(ai->newPower, 0.8f);
    Seconds(1);
    EXPECT_NEAR(ai->power, 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(bot->power, ai->power) << "the rig drives with the smoothed power";
}

TEST_F(BotAITest, AfterAStopThePowerFadesWithinTenthsOfASecondAndStillReachesTheRig) {
    MakeBot({0, 5, 0});
    ai->states = {Curve::Constant(0, 1, 1)};
    bot->StartGame();
    ai->hardness = 1;
    Seconds(1);
    bot->StopGame();
    EXPECT_FALSE(ai->playing);
    EXPECT_EQ(ai->newPower, 0);
    Seconds(0.1f);
    EXPECT_GT(ai->power, 0.2f) << "it falls smoothly, not at once";
    EXPECT_FLOAT_EQ(bot->power, ai->power);
    Seconds(0.5f);
    EXPECT_LT(ai->power, 0.01f);
    EXPECT_FLOAT_EQ(bot->power, ai->power);
    EXPECT_EQ(bot->maxSpeed, 100000);
}

}  // namespace
