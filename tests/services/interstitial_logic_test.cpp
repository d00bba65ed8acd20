/*
 * Measures the pause between interstitial ads in simulated game time. The tests create an
 * InterstitialLogic, advance the world frame by frame and ask it whether the cooldown is complete.
 * The length comes from the static ABTesting flags, so these are reset before and after each test.
 */
#include "services/interstitial_logic.h"

#include <gtest/gtest.h>

#include "core/ab_testing.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {

class InterstitialLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        ABTesting::ResetFlags();
    }
    void TearDown() override {
        ABTesting::ResetFlags();
        Statics::ResetAll();
    }

    // Seconds of game time until the cooldown reports complete (frames of 1/60 s).
    float SecondsUntilReady(InterstitialLogic* logic) {
        float seconds = 0;
        // The 200 s limit turns a cooldown that never ends into a failed comparison instead of a
        // hung test.
        while (!logic->InterCooldownIsComplete() && seconds < 200) {
            world.Frame(1.0f / 60);
            seconds += 1.0f / 60;
        }
        return seconds;
    }

    World world;
};

TEST_F(InterstitialLogicTest, CooldownLength_FollowsTheRemoteTuningOnceItHasCome) {
    struct Case {
        bool tuned;
        int period;
        float expected;
    };
    // Until tuning has come, the period of 10 is ignored and 25 s applies; afterwards the period
    // is used as given.
    const Case cases[] = {{false, 10, 25}, {true, 35, 35}, {true, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ABTesting::init = c.tuned;
        ABTesting::interstitialPeriod = c.period;
        auto* logic = GameObject::Create("Ads")->AddComponent<InterstitialLogic>();
        // The first cooldown runs without a SetCooldown call. The tolerance of 0.05 s is three
        // frames, which covers frame rounding and float drift.
        EXPECT_NEAR(SecondsUntilReady(logic), c.expected, 0.05f);
        EXPECT_EQ(logic->interstitialTimer, c.expected);

        logic->SetCooldown();
        EXPECT_FALSE(logic->InterCooldownIsComplete());
        EXPECT_NEAR(SecondsUntilReady(logic), c.expected, 0.05f);
    }
}

TEST_F(InterstitialLogicTest, Cooldown_StandsStillWhileTheGameIsPausedAndResetsAtOnce) {
    auto* logic = GameObject::Create("Ads")->AddComponent<InterstitialLogic>();
    Time::timeScale = 0;
    // 1800 frames make 30 s of frame time, longer than the 25 s cooldown, yet at time scale 0 the
    // remaining time must not move at all.
    for (int i = 0; i < 60 * 30; ++i) world.Frame(1.0f / 60);
    EXPECT_FALSE(logic->InterCooldownIsComplete());
    EXPECT_EQ(logic->deltaInterTimer, 25.0f);

    logic->ResetCooldown();
    EXPECT_TRUE(logic->InterCooldownIsComplete());
    EXPECT_EQ(logic->deltaInterTimer, 0.0f);
    Time::timeScale = 1;
}

}  // namespace
