/*
 * Fixes the numeric behaviour of the engine's maths types, mostly by tables of inputs and expected
 * results. It is concerned above all with the edges: clamping, equal or reversed ranges, zero
 * vectors, angles that wrap, rotations with two signs, and input that would divide by zero. Near
 * and SameRotation are the shared comparisons; the types' own == is used where its tolerance is
 * wanted or is itself under test. The tests also settle the conventions that other code depends
 * on, such as rotation order, the sign of angles and matrix layout.
 */
#include "platform/engine/math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <type_traits>

#include "platform/engine/log.h"

namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
    // Each component is compared on its own, with a tolerance the caller can widen, so the result
    // does not hang on the tolerance built into Vector3's ==.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not within " << tolerance << " of " << b;
}

// Same rotation, either sign.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and q and
    // -q turn alike, hence the absolute value. The margin of 1e-5 lets through about half a
    // degree. A quaternion longer than 1 would pass more easily, so length is checked separately
    // where it matters.
    if (std::fabs(Quaternion::Dot(a, b)) > 1 - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " are different rotations";
}

float QuaternionLength(Quaternion q) { return std::sqrt(Quaternion::Dot(q, q)); }

struct FloatCase {
    // The first three are the arguments in call order; their meaning changes with the function
    // under test.
    float a, b, c, expected;
};

// ---- Mathf ---------------------------------------------------------------------------------

TEST(Mathf, LerpClampsTAndLerpUnclampedDoesNot) {
    // The last case runs downwards: t = 1.5 is clamped to 1 and gives the end value 0, not -5.
    const FloatCase cases[] = {{0, 10, -1, 0}, {0, 10, 0.25f, 2.5f}, {0, 10, 2, 10}, {10, 0, 1.5f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Lerp(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.c), c.expected);
    }
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, -1), -10);
}

TEST(Mathf, InverseLerpClampsAndIsZeroForEqualEnds) {
    // On the falling range, (2.5 - 10) / (0 - 10) = 0.75. With equal ends the formula would divide
    // by zero, so the answer is fixed at 0, even for a value outside the range.
    const FloatCase cases[] = {{0, 10, 5, 0.5f},     {0, 10, -5, 0}, {0, 10, 15, 1},
                               {10, 0, 2.5f, 0.75f}, {3, 3, 3, 0},   {3, 3, 7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "InverseLerp(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.c), c.expected);
    }
}

TEST(Mathf, RoundTakesHalvesToEven) {
    // A half goes to the even neighbour: 10.5 to 10 but 11.5 to 12, and -2.5 to -2. Adding 0.5 and
    // taking the floor would give 11 for the first.
    const struct {
        float in;
        int expected;
    } cases[] = {{10.5f, 10}, {11.5f, 12}, {0.5f, 0}, {1.5f, 2}, {-0.5f, 0},
                 {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Round(" << c.in << ")");
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected);
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected));
    }
}

TEST(Mathf, FloorAndCeilToIntGoDownAndUp) {
    // A plain cast cuts towards zero and would give 0 here, so negative input is what tells the
    // floor from a cast.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
}

TEST(Mathf, ToIntOfNanOrHugeIsIntMinNotUndefined) {
    // In C++ converting NaN or an out-of-range float to int is undefined, so the functions have to
    // catch such values before the cast.
    EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::NegativeInfinity), INT_MIN);
}

TEST(Mathf, RepeatAndPingPong) {
    // Repeat wraps into 0 up to length: -1 + 3 = 2, and 3 becomes 0. PingPong wraps over twice the
    // length and folds back: 4 gives 3 - |4 - 3| = 2, and -1 first becomes 5, then 3 - |5 - 3| =
    // 1.
    const struct {
        float t, length, repeat, pingPong;
    } cases[] = {{-1, 3, 2, 1}, {0.5f, 3, 0.5f, 0.5f}, {3, 3, 0, 3}, {4, 3, 1, 2}, {7, 3, 1, 1}, {-4, 3, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t << ", length " << c.length);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
}

TEST(Mathf, MoveTowardsArrivesWithoutOvershoot) {
    // The third value is the largest step, always given as positive. From 5 towards 0 by 1 gives
    // 4; a step of 2 over a distance of 1 stops at the target.
    const FloatCase cases[] = {{0, 1, 2, 1}, {0, 10, 2, 2}, {5, 0, 1, 4}, {5, 4.5f, 0.5f, 4.5f}, {3, 3, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "MoveTowards(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected);
    }
}

TEST(Mathf, SignOfZeroIsPlusOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a test on the value gives 1 where a test on the
    // sign bit would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(Mathf, ClampChecksMinFirst) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    // A reversed range gives min below it and max above it, as the engine does.
    EXPECT_FLOAT_EQ(Mathf::Clamp(-1.0f, 1.0f, 0.0f), 1.0f);
    // 2 is not below the min of 1, so the max check decides and gives 0. The -1 above was already
    // caught by the min check.
    EXPECT_FLOAT_EQ(Mathf::Clamp(2.0f, 1.0f, 0.0f), 0.0f);
}

TEST(Mathf, IntegerArgumentsPickTheIntOverloadsAndAnyFloatTheFloatOnes) {
    static_assert(std::is_same_v<decltype(Mathf::Clamp(1, 0, 2)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    // A mixed call with a container size must settle on int; the static_asserts make a wrong
    // choice of overload a compile error.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(1, 0, size_t{2})), int>);
    static_assert(std::is_same_v<decltype(Mathf::Max(0.5f, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Min(3, 4)), int>);
    // A double argument comes back as float, so an unsuffixed literal does not widen the
    // calculation.
    static_assert(std::is_same_v<decltype(Mathf::Abs(-2.0)), float>);
    EXPECT_EQ(Mathf::Clamp(7, 0, size_t{3}), 3);
    EXPECT_FLOAT_EQ(Mathf::Max(0.5f, 1), 1.0f);
    EXPECT_EQ(Mathf::Abs(-4), 4);
}

TEST(Mathf, MinAndMaxOfListsAndTheEmptyList) {
    EXPECT_FLOAT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Max({3.0f, -1.0f, 2.0f}), 3.0f);
    EXPECT_EQ(Mathf::Max({4, 9, 2}), 9);
    // The type is spelled out because bare braces would not say which element type is meant. An
    // empty list gives 0, with no element read.
    EXPECT_FLOAT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
    // 10 - 350 = -340, and one full turn more makes it 20. At exactly half a turn the positive
    // side is taken: 540 becomes 180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    // Half of the 20 degree difference is added to 350. The result is not wrapped, so it is 360
    // and not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The step covers the remaining 20 degrees, so the target comes back as it was given: 10, not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The margin grows with the values: about 1e-4 is accepted at 1000, while 1e-5 is refused at
    // 1. Near zero it shrinks so far that 0 and 1e-7 differ.
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
}

TEST(Mathf, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // With t = 0.25, t * t * (3 - 2t) = 0.0625 * 2.5 = 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 10 * 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float position = 0, velocity = 0, previous = 0;
    for (int step = 0; step < 150; ++step) {
        // The velocity is passed by reference and carried from step to step; the same variable
        // must be used for the whole motion. With five arguments the last one is the time step.
        // 150 steps make 3 s, ten times the smooth time.
        position = Mathf::SmoothDamp(position, 10, velocity, 0.3f, 0.02f);
        ASSERT_GE(position, previous) << "step " << step;
        ASSERT_LE(position, 10) << "step " << step;
        previous = position;
    }
    EXPECT_NEAR(position, 10, 1e-3f);
}

TEST(Mathf, SmoothDampHonoursMaxSpeed) {
    float position = 0, velocity = 0;
    // With six arguments the fifth is the maximum speed and the time step moves to sixth place.
    // Ten steps of 0.1 s at no more than 1 unit per second cannot pass 1.0, however far the target
    // is.
    for (int step = 0; step < 10; ++step) position = Mathf::SmoothDamp(position, 100, velocity, 1, 1, 0.1f);
    EXPECT_GT(position, 0.1f);
    EXPECT_LE(position, 1.0f);
}

TEST(Mathf, SmoothDampOnAPausedFrameAtTheTargetKeepsAFiniteVelocity) {
    float velocity = 0;
    // A time step of 0 would make the velocity 0 / 0. The NaN would stay in the caller's variable
    // and spoil later calls.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, 0), 5);
    EXPECT_EQ(velocity, 0);
}

TEST(Mathf, PowersOfTwo) {
    // 3 lies midway between 2 and 4, and 6 midway between 4 and 8; such ties go up. Zero and
    // negative values have no closest power and give 0.
    const struct {
        int value;
        bool isPower;
        int closest;
    } cases[] = {{0, false, 0}, {1, true, 1},  {2, true, 2},   {3, false, 4},       {5, false, 4},
                 {6, false, 8}, {7, false, 8}, {64, true, 64}, {1000, false, 1024}, {-4, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value);
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower);
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest);
    }
}

TEST(Mathf, PerlinNoiseIsSmoothAndInRange) {
    // Started at the opposite ends of the range, so the first sample replaces both.
    float low = 1, high = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 50; ++j) {
            // x runs from -13 to about 14.3 and y from -5 to about 9.3, so negative coordinates
            // are sampled too, at many positions within the noise cells.
            float x = i * 0.137f - 13, y = j * 0.291f - 5;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0);
            ASSERT_LE(n, 1);
            // A shift of 0.001 may change the value by 0.01 at most, which would expose a jump at
            // a cell border that a sample straddles.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
            low = std::min(low, n);
            high = std::max(high, n);
        }
    // A constant 0.5 would pass the checks in the loop; the spread shows that the noise really
    // varies.
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    EXPECT_EQ(Mathf::PerlinNoise(3.7f, 1.2f), Mathf::PerlinNoise(3.7f, 1.2f));
}

TEST(Mathf, TrigonometryInRadians) {
    EXPECT_NEAR(Mathf::Sin(Mathf::PI / 2), 1, 1e-7f);
    EXPECT_NEAR(Mathf::Atan2(1, 1) * Mathf::Rad2Deg, 45, 1e-5f);
    EXPECT_NEAR(Mathf::Log(8, 2), 3, 1e-6f);
    EXPECT_NEAR(90 * Mathf::Deg2Rad, Mathf::PI / 2, 1e-7f);
}

// ---- vectors -------------------------------------------------------------------------------

TEST(Vector3, TinyVectorsNormaliseToZero) {
    // A vector this short becomes zero instead of being scaled up to length 1, where rounding
    // noise would pass for a direction.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_TRUE(Near(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f)));
    Vector3 v(1e-6f, 1e-6f, 0);
    v.Normalize();
    // Compared exactly, because == on vectors would accept the untouched 1e-6 components as zero
    // too. This shows that Normalize wrote real zeros.
    EXPECT_EQ(v.sqrMagnitude(), 0);
}

TEST(Vector3, EqualityIsApproximate) {
    // A difference of 5e-6 is equal and 2e-5 is not. EXPECT_EQ on vectors elsewhere uses this same
    // operator, so those checks are approximate too.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 5e-6f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1 + 2e-5f, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2.001f, 3));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2 + 5e-6f));
}

TEST(Vector3, ArithmeticAndConversions) {
    Vector3 a(1, 2, 3), b(4, 5, 6);
    EXPECT_TRUE(Near(a + b, {5, 7, 9}));
    EXPECT_TRUE(Near(a - b, {-3, -3, -3}));
    EXPECT_TRUE(Near(-a, {-1, -2, -3}));
    EXPECT_TRUE(Near(2 * a, a * 2));
    EXPECT_TRUE(Near(a / 2, {0.5f, 1, 1.5f}));
    EXPECT_TRUE(Near(Vector3::Scale(a, b), {4, 10, 18}));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 32);
    // Right, up, forward is the cyclic order x, y, z; swapping the arguments would turn the result
    // round to back.
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward));
    EXPECT_FLOAT_EQ(a[2], 3);
    // The index is checked: 3 throws instead of reading past z.
    EXPECT_THROW(a[3], std::out_of_range);
    EXPECT_TRUE(Near(Vector3(Vector2(1, 2)), {1, 2, 0}));
    // Going to Vector2 drops z, and coming from it, above, sets z to 0.
    EXPECT_EQ(Vector2(a), Vector2(1, 2));
}

TEST(Vector3, LerpClampsAndMoveTowardsArrives) {
    Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2), b));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1), a));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2), {20, 0, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 3), {3, 0, 0}));
    // A step equal to the distance lands exactly on the target, and a longer one does not go past
    // it.
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 10), b));
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 50), b));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 1}, 5), Vector2(0, 1));
}

TEST(Vector3, AnglesInDegrees) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::left), 180);
    // A zero vector has no direction; the angle is given as 0 rather than the NaN that dividing by
    // its length would cause.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90);
    // About the up axis, forward to right counts as +90. This agrees with Euler, where a yaw of 90
    // turns forward into right.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90);
}

TEST(Vector3, ProjectionsAndReflection) {
    Vector3 v(3, 4, 5);
    // The axis has length 2 and need not be normalised: the dot product is 8, divided by the
    // squared length 4 gives 2, times the axis gives 4.
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero), Vector3::zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up), {3, 0, 5}));
    // v - 2 * dot(v, n) * n: the dot product is -1, so 2 is added to y and -1 becomes 1.
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 1, 0}, 2), {0, 1, 0}));
    EXPECT_TRUE(Near(Vector3::Min({1, 5, 3}, {2, 4, 3}), {1, 4, 3}));
    EXPECT_TRUE(Near(Vector3::Max({1, 5, 3}, {2, 4, 3}), {2, 5, 3}));
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength) {
    // The lengths 1 and 3 are mixed to 2 while the direction turns halfway through the 90 degrees.
    Vector3 half = Vector3::Slerp(Vector3::right, Vector3::forward * 3, 0.5f);
    EXPECT_NEAR(half.magnitude(), 2, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::right), 45, 1e-3f);
    // Opposite directions do not fix a plane to turn in, so the test asks only for the angle and
    // leaves the side open.
    Vector3 opposite = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    EXPECT_NEAR(Vector3::Angle(opposite, Vector3::right), 90, 1e-3f);
}

TEST(Vector3, SmoothDampReachesTheTarget) {
    Vector3 position, velocity;
    Vector3 target(3, -4, 0);
    for (int step = 0; step < 200; ++step) position = Vector3::SmoothDamp(position, target, velocity, 0.2f, 0.02f);
    EXPECT_TRUE(Near(position, target, 1e-3f));
    // The target is 5 from the origin (3, 4, 5 triangle), so ending further out would be an
    // overshoot. The small allowance is for rounding.
    EXPECT_LE(Vector3::Distance(position, Vector3::zero), 5 + 1e-4f);
}

// ---- colour --------------------------------------------------------------------------------

TEST(Color, ArithmeticAndClampedLerp) {
    // Each channel is multiplied by its counterpart, alpha included: 1 * 0.5 = 0.5.
    Color c = Color(0.5f, 0.5f, 0.5f, 1) * Color(1, 0, 0.5f, 0.5f);
    EXPECT_EQ(c, Color(0.5f, 0, 0.25f, 0.5f));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2), Color::white);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color(1, 1, 1).a, 1);
    // Bytes are divided by 255, so 51 gives 0.2; alpha is full when it is left out.
    EXPECT_EQ(Color::FromBytes(255, 0, 51), Color(1, 0, 0.2f, 1));
}

TEST(Color, ParsesHexForms) {
    // Short forms double each digit, so the alpha 8 in "#0F08" means 88 hex, or 136, while "80" is
    // 128. The leading # is required, and five digits match none of the forms.
    const struct {
        const char* text;
        bool ok;
        Color expected;
    } cases[] = {
        {"#FF0000", true, Color::red},
        {"#00ff0080", true, Color(0, 1, 0, 128 / 255.0f)},
        {"#F00", true, Color::red},
        {"#0F08", true, Color(0, 1, 0, 136 / 255.0f)},
        {"#ffffff", true, Color::white},
        {"FF0000", false, {}},
        {"#GG0000", false, {}},
        {"#12345", false, {}},
        {"#", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Blue is not the result of any case, so finding it afterwards proves that a failed parse
        // leaves the output alone.
        Color out = Color::blue;
        EXPECT_EQ(Color::TryParseHex(c.text, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.expected : Color::blue);
    }
}

TEST(Color, ToBytesRoundsAndClamps) {
    uint8_t bytes[4];
    // 0.5 * 255 = 127.5 rounds up to 128 and 0.2 * 255 = 51. Values outside 0 to 1 are clamped
    // first, since they would not fit in a byte.
    Color(1.5f, -1, 0.5f, 0.2f).ToBytes(bytes);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 128);
    EXPECT_EQ(bytes[3], 51);
}

// ---- quaternion ----------------------------------------------------------------------------

TEST(Quaternion, EulerYawTurnsForwardIntoRight) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::Euler(0, -270, 0) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up));
    // A positive pitch tips the view downwards.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 cases[] = {{90, 0, 90}, {10, 20, 30}, {-45, 170, 60}, {0, 0, 0}, {300, -20, 5}};
    for (Vector3 e : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << e);
        // The rightmost factor acts first, so reading from the right gives Z, X, Y. Changing the
        // order of the factors would describe a different rotation.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                              Quaternion::AngleAxis(e.z, Vector3::forward);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed));
    }
    // Z first turns right into up, then X turns up into forward.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right, Vector3::forward));
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    // Negative angles come back a full turn higher (-30 as 330, -90 as 270) and 360 comes back as
    // 0. At a pitch of 90 or 270 yaw and roll share an axis, so the turn is expected to be
    // reported as yaw, with zero roll.
    const struct {
        Vector3 in, expected;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},          {{-30, 0, 0}, {330, 0, 0}}, {{0, -90, 0}, {0, 270, 0}},
        {{45, 200, 300}, {45, 200, 300}},      {{0, 0, 0}, {0, 0, 0}},     {{0, 360, 0}, {0, 0, 0}},
        {{20, 0, -0.001f}, {20, 0, 359.999f}}, {{90, 30, 0}, {90, 30, 0}}, {{-90, 30, 0}, {270, 30, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << c.in);
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_TRUE(Near(e, c.expected, 2e-3f));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0);
            // 360 itself is excluded: an angle a hair below zero must not round up to it when a
            // turn is added.
            EXPECT_LT(e[i], 360);
        }
    }
}

TEST(Quaternion, EulerAnglesNearTheGimbalPoleKeepTheRotation) {
    const Vector3 cases[] = {{90, 30, 40}, {89.99f, 10, 20}, {-89.9f, 250, 100}, {270, 5, 5}};
    for (Vector3 in : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << in);
        Quaternion q = Quaternion::Euler(in);
        // Near the pole different angle triples describe one rotation, so the angles may come back
        // changed. Only the rotation rebuilt from them is compared.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q));
    }
}

TEST(Quaternion, LerpIsSignCorrectedClampedAndNormalised) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b with the sign turned. Without a sign correction the blend would head
    // the long way round and miss the 45 degree yaw.
    Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    Quaternion half = Quaternion::Lerp(a, negated, 0.5f);
    // A plain mix of these two would have length cos(22.5 degrees), about 0.92, so the result has
    // to be normalised.
    EXPECT_NEAR(QuaternionLength(half), 1, 1e-6f);
    EXPECT_TRUE(SameRotation(half, Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1), a));
    EXPECT_NEAR(QuaternionLength(Quaternion::LerpUnclamped(a, b, 0.3f)), 1, 1e-6f);
}

TEST(Quaternion, SlerpAndRotateTowards) {
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, b, 1.5f), b));
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity, b, 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30, 1e-3f);
    // The target is 90 degrees away, so a limit of 200 gives the target itself and does not turn
    // beyond it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, b, 200), b));
}

TEST(Quaternion, EqualityAndAngleTheEngineWay) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30));
    // The same rotation with the opposite sign does not compare equal, but is 0 degrees away.
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0, 120)), 120, 1e-3f);
}

TEST(Quaternion, AngleAxisInverseAndComposition) {
    // The axis has length 5 and must be normalised first. A zero axis, below, cannot be and gives
    // no rotation.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity));
    Quaternion q = Quaternion::Euler(30, 60, 90);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity));
    Vector3 p(1, 2, 3);
    // The brackets make q turn the vector first and the inverse turn it back; without them the two
    // rotations would be multiplied together first.
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * p), p));
    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(70, {1, 1, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70, 1e-3f);
    // The axis comes back with unit length although (1, 1, 0) went in.
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized(), 1e-5f));
}

TEST(Quaternion, LookRotationFacesForwardWithUpKeptUp) {
    // In the (1, 1, 1) case up is not at right angles to forward, so it can be kept only as nearly
    // as the view allows. The last case uses a sideways up, which shows that the argument is
    // really used.
    const struct {
        Vector3 forward, up;
    } cases[] = {{Vector3::right, Vector3::up},
                 {{1, 1, 1}, Vector3::up},
                 {Vector3::back, Vector3::up},
                 {{0, -1, 2}, Vector3::right}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "LookRotation" << c.forward << " up " << c.up);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
        // The rotated up lies in the plane of forward and the requested up, on its side.
        Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).normalized()), 0, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));
}

TEST(Quaternion, LookRotationDegenerateCases) {
    Log::SetEcho(false);
    // Cleared so that the message found below can only come from this test; there is no fixture
    // here to do it.
    Log::Clear();
    // Looking along the default up leaves no sideways direction from their cross product. Forward
    // must still be met, whatever the roll.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
    // A zero direction gives the identity and an Info line in the log, not an error.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Look rotation viewing vector is zero"));
    Log::Clear();
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    // Opposite directions have a zero cross product, so an axis must be chosen another way; three
    // cases cover that on different axes. The last pair differs only in length, which must not
    // affect the turn.
    const struct {
        Vector3 from, to;
    } cases[] = {{Vector3::up, Vector3::right},     {{1, 2, 3}, {-3, 0.5f, 2}}, {Vector3::up, Vector3::down},
                 {Vector3::forward, Vector3::back}, {{1, 1, 0}, {-1, -1, 0}},   {Vector3::right, Vector3::right * 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "FromTo" << c.from << " -> " << c.to);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(QuaternionLength(q), 1, 1e-6f);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
    }
}

// ---- matrix, rect --------------------------------------------------------------------------

TEST(Matrix4x4, TrsMatchesRotateScaleTranslateAndInverts) {
    Vector3 position(1, -2, 3), scale(2, 0.5f, 3);
    Quaternion rotation = Quaternion::Euler(20, 40, 60);
    Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    Vector3 p(0.3f, 4, -1);
    // The point is scaled, then rotated, then moved. MultiplyVector, two lines down, leaves out
    // the move, as a direction has no position.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), rotation * Vector3::Scale(scale, p) + position, 1e-5f));
    // The bottom row of such a matrix gives w = 1, so the division in MultiplyPoint changes
    // nothing.
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-5f));
    EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-5f));
    Matrix4x4 product = m * m.inverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Matrix4x4::identity.m[i], 1e-5f) << "element " << i;
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-5f));
    // The rightmost matrix acts first, so scale stands last in the product.
    Matrix4x4 composed = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-6f) << "element " << i;
    EXPECT_TRUE(Near(m.GetPosition(), position));
}

TEST(Matrix4x4, ColumnMajorLayoutAndTranspose) {
    Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
    // Columns are stored one after another, so element (row, column) is m[column * 4 + row]: the
    // translation in column 3 starts at 12, and t(0, 3) is m[12].
    EXPECT_EQ(t.m[12], 7);
    EXPECT_EQ(t.m[13], 8);
    EXPECT_EQ(t.m[14], 9);
    EXPECT_EQ(t(0, 3), 7);
    Matrix4x4 tt = t.transpose();
    EXPECT_EQ(tt(3, 0), 7);
    EXPECT_EQ(tt.transpose(), t);
}

// A scale of 0 flattens an axis and makes the determinant 0; the answer is the zero matrix instead
// of a division by zero.
TEST(Matrix4x4, SingularInverseIsZero) { EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero); }

TEST(Matrix4x4, PerspectiveMapsNearAndFarToGlDepth) {
    Matrix4x4 p = Matrix4x4::Perspective(60, 2, 0.5f, 100);
    // The view looks along -z, so the near plane lies at z = -0.5 and maps to -1, the far one to
    // +1. MultiplyPoint is needed because the projection depends on its division by w.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.5f}).z, -1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1, 1e-4f);
    // The top edge of the view at distance d is d * tan(30 degrees).
    float d = 10;
    EXPECT_NEAR(p.MultiplyPoint({0, d * std::tan(30 * Mathf::Deg2Rad), -d}).y, 1, 1e-5f);
    // 60 degrees is the vertical angle; with an aspect of 2 the right edge is twice as far out as
    // the top edge.
    EXPECT_NEAR(p.MultiplyPoint({2 * d * std::tan(30 * Mathf::Deg2Rad), 0, -d}).x, 1, 1e-5f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheUnitCube) {
    Matrix4x4 o = Matrix4x4::Ortho(0, 540, 0, 1170, -1, 1);
    // The near value of -1 lies at z = +1, because depth is measured along -z; so z = 1 maps to
    // -1.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 1}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({540, 1170, -1}), {1, 1, 1}));
}

TEST(Rect, ContainsIncludesMinEdgesOnly) {
    // The arguments are x, y, width and height, so the far edges are 10 + 30 = 40 and 20 + 40 =
    // 60.
    Rect r(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.xMax(), 40);
    EXPECT_FLOAT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    // A point on the far edge is outside, so two rectangles side by side never both claim a point
    // on their shared edge.
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
    EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
    // This one begins at x = 40, exactly where r ends; touching edges do not count as an overlap.
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));
}

}  // namespace
