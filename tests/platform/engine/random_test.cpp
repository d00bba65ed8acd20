/*
 * Checks the engine's random generator: range bounds, replay from a seed or a saved state, and the
 * shapes its vector and rotation draws fall on. The generator is used through static calls on one
 * shared state, so the fixture reseeds it before each test and every draw shifts the ones after
 * it. Extreme draws are forced by loading a state built to produce them.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(12345); }
};

// A state whose next raw output is `output`, by inverting xoshiro128**'s scrambler
// (rotl(s1 * 5, 7) * 9), so the extreme draws can be tested directly.
Random::State StateGiving(uint32_t output) {
    auto inverse = [](uint32_t a) {
        // For odd a, a * a is 1 modulo 8, so x = a starts with 3 correct bits. The passes raise
        // that to 6, 12, 24 and 48, covering all 32 bits by the fourth.
        uint32_t x = a;  // Newton's iteration doubles the correct low bits each time
        for (int i = 0; i < 5; ++i) x *= 2 - a * x;
        return x;
    };
    uint32_t rotated = output * inverse(9);
    uint32_t s1 = ((rotated >> 7) | (rotated << 25)) * inverse(5);
    // The nonzero words keep the state from being all zero, which xoshiro cannot leave; output 0
    // makes s1 zero.
    return {{1, s1, 2, 3}};
}

TEST_F(RandomTest, IntRangeExcludesMaxAndReachesEverythingBelow) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST_F(RandomTest, IntRangeWithEqualBoundsIsMin) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(7, 7), 7);
}

TEST_F(RandomTest, IntRangeReversedGivesMaxPlusOneToMin) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(3, 0));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(RandomTest, IntRangeOverTheWholeIntSpanStaysInside) {
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        // The span, 2^32 - 1, does not fit in an int. INT_MIN needs no check, as no int lies below
        // it.
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    Random::SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(2.5f, 7.25f), 7.25f);
    // The draw above advanced the state, so it must be loaded again.
    Random::SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(StateGiving(0));
    EXPECT_EQ(Random::Range(2.5f, 7.25f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST_F(RandomTest, OneSeedGivesOneSequence) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) values.push_back(Random::value());
        // Whole numbers below 1000000 are exact in a float, so the comparison loses nothing.
        values.push_back(static_cast<float>(Random::Range(0, 1000000)));
        return values;
    };
    Random::InitState(42);
    std::vector<float> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, SavedStateReplays) {
    Random::State saved = Random::GetState();
    float a = Random::value();
    int b = Random::Range(0, 100);
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 100), b);
}

TEST_F(RandomTest, GeometricDrawsStayOnTheirShapes) {
    Vector3 sum;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        Vector3 onSphere = Random::onUnitSphere();
        ASSERT_NEAR(onSphere.magnitude(), 1, 1e-5f);
        // The mean of 2000 independent unit vectors is typically about 1 / sqrt(2000) = 0.022
        // long, well under the 0.1 limit.
        sum += onSphere;
        Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
    }
    // Directions spread evenly, so their mean is near the centre.
    EXPECT_LT((sum / 2000).magnitude(), 0.1f);
}

}  // namespace
