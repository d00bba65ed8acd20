/*
 * Checks how a power value becomes a needle angle, with and without the tremble added on top. The
 * tests set the frame time by hand and call SetRotate directly, so each call advances the tremble
 * by a known amount without running the world. The needle and its shadow are bare transforms below
 * the dial.
 */
#include "vehicle/tachometer.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {

class TachometerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        GameObject* dial = GameObject::Create("Dial");
        tachometer = dial->AddComponent<Tachometer>();
        tachometer->arrow = GameObject::Create("Arrow", dial->transform())->transform();
        tachometer->arrowShadow = GameObject::Create("Shadow", dial->transform())->transform();
    }
    void TearDown() override { Time::Reset(); }

    // Maps the angle into -180 to 180, so that a stored 222 reads as -138 and can be compared with
    // the expected value.
    float NeedleAngle(Transform* t) const { return Mathf::DeltaAngle(0, t->localEulerAngles().z); }

    World world;
    Tachometer* tachometer = nullptr;
};

TEST_F(TachometerTest, NeedleSweepsFromPlusToMinus138WithoutTremble) {
    Time::deltaTime = 0.01f;
    // Pairs of power and degrees. The sweep is linear, 138 - 276 * power, so 0.5 gives 0, and
    // power 2 stops at the value for 1.
    const float cases[][2] = {{0, 138}, {0.5f, 0}, {1, -138}, {2, -138}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        tachometer->SetRotate(c[0]);
        EXPECT_FLOAT_EQ(tachometer->rotate, c[1]);
        EXPECT_EQ(tachometer->addRotate, 0);  // no curves: no tremble
        EXPECT_NEAR(NeedleAngle(tachometer->arrow), c[1], 1e-3f);
        EXPECT_NEAR(NeedleAngle(tachometer->arrowShadow), c[1], 1e-3f);
    }
}

TEST_F(TachometerTest, TrembleGrowsWithPowerAndItsPhaseWrapsAfterEvaluation) {
    // The line runs to 2 so that a phase of 1.6 still reads as 1.6.
    tachometer->hardPowerRotateCurve = Curve::Linear(0, 0, 2, 2);  // shows the phase it was given
    tachometer->hardPowerMultiplierCurve = Curve::Linear(0, 0, 1, 1);
    Time::deltaTime = 0.1f;

    tachometer->SetRotate(0.5f);  // phase 0.8
    EXPECT_NEAR(tachometer->addRotate, 0.8f * 4 * 0.5f, 1e-5f);
    EXPECT_NEAR(tachometer->timerAddRotate, 0.8f, 1e-5f);

    tachometer->SetRotate(1);  // phase 1.6, evaluated before it wraps to 0.6
    // Wrapping first would give 0.6 * 4 = 2.4 instead of 6.4. The phase grew by 0.8 in both calls,
    // so its speed does not depend on power.
    EXPECT_NEAR(tachometer->addRotate, 1.6f * 4 * 1, 1e-4f);
    EXPECT_NEAR(tachometer->timerAddRotate, 0.6f, 1e-5f);
    EXPECT_NEAR(NeedleAngle(tachometer->arrow), -138 + 6.4f, 1e-3f);
}

}  // namespace
