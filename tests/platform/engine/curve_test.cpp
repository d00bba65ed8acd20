/*
 * Tests keyframe curves: evaluation between and outside the keys, editing, and the JSON form.
 * Evaluation is compared with values worked out by hand for Hermite segments, stepped segments and
 * weighted segments, which are solved as Beziers. The JSON tests read several ways of writing the
 * same kind of key, check the error text for bad input, and send a curve through text and back.
 * Both halves rest on the same key fields, so a curve read from JSON is also evaluated to show
 * that its tangents took effect.
 */
#include "platform/engine/curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/math.h"

namespace {

using Keyframe = Curve::Keyframe;
using WrapMode = Curve::WrapMode;

Curve FromText(const char* text) {
    Curve c;
    std::string error;
    // EXPECT is used because ASSERT needs a function returning void. After a failure the test
    // carries on with whatever curve is held here.
    EXPECT_TRUE(Curve::FromJson(nlohmann::json::parse(text), c, error)) << text << ": " << error;
    return c;
}

// A rising segment from (1, 0) leaving at slope 1 to (3, 4) arriving at slope 3.
Curve RisingSegment() { return Curve({Keyframe{1, 0, 0, 1}, Keyframe{3, 4, 3, 0}}); }

TEST(Curve, HermiteBetweenKeysScalesTangentsBySegmentLength) {
    // By hand, with dt = 2 so the tangents become m0 = 2 and m1 = 6.
    const struct { float t, expected; } cases[] = {{1, 0}, {1.5f, 0.625f}, {2, 1.5f}, {2.5f, 2.625f}, {3, 4}};
    Curve c = RisingSegment();
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << k.t);
        // At t = 2 the segment is half done: 0.125 * 2 + 0.5 * 4 - 0.125 * 6 = 1.5.
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-6f);
    }
}

TEST(Curve, HoldsEndValuesOutsideTheKeys) {
    Curve c = RisingSegment();
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(3.01f), 4);
    // Infinite time must give the end value too, so it may not reach the segment arithmetic, where
    // it would turn into NaN.
    EXPECT_FLOAT_EQ(c.Evaluate(Mathf::Infinity), 4);
}

TEST(Curve, NoKeysIsZeroAndOneKeyIsItsValue) {
    EXPECT_EQ(Curve().Evaluate(3), 0);
    // The tangents are left out, and a lone key gives its value before, at and after its time.
    Curve one({Keyframe{2, 7}});
    EXPECT_EQ(one.Evaluate(-5), 7);
    EXPECT_EQ(one.Evaluate(2), 7);
    EXPECT_EQ(one.Evaluate(9), 7);
}

TEST(Curve, InfiniteTangentOnEitherSideStepsHoldingTheLeftValue) {
    // Only one side of each segment is infinite, and either is enough to make it a step. The right
    // value appears exactly at the right key, so 0.999 still gives 1.
    Curve outStep({Keyframe{0, 1, 0, Mathf::Infinity}, Keyframe{1, 5, 0, 0}});
    Curve inStep({Keyframe{0, 1, 0, 0}, Keyframe{1, 5, Mathf::NegativeInfinity, 0}});
    for (const Curve& c : {outStep, inStep}) {
        EXPECT_EQ(c.Evaluate(0), 1);
        EXPECT_EQ(c.Evaluate(0.5f), 1);
        EXPECT_EQ(c.Evaluate(0.999f), 1);
        EXPECT_EQ(c.Evaluate(1), 5);
    }
}

TEST(Curve, WeightsOfOneThirdEqualTheHermite) {
    Curve weighted = RisingSegment();
    // Only the flags are set, so this relies on new keys having weights of 1/3. With handles at
    // thirds, Bezier time runs evenly along the segment, which makes it the same curve as the
    // Hermite.
    weighted.keys[0].weightedOut = true;
    weighted.keys[1].weightedIn = true;
    Curve plain = RisingSegment();
    for (float t = 1; t <= 3; t += 0.05f) {
        SCOPED_TRACE(::testing::Message() << "t " << t);
        EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-5f);
    }
}

TEST(Curve, HeavyWeightsSolveTheBezierForTime) {
    // Flat keys with weights 1: x(s) = 3s - 6s^2 + 4s^3 and y(s) = 3s^2 - 2s^3; x = 0.25 at
    // s = 0.10315, where y = 0.029725 (the Hermite would give 0.15625).
    Keyframe a{0, 0}, b{1, 1};
    a.weightedOut = b.weightedIn = true;
    // A weight of 1 stretches each handle across the whole segment, so the control points have
    // times 0, 1, 0, 1 and values 0, 0, 1, 1.
    a.outWeight = b.inWeight = 1;
    Curve c({a, b});
    EXPECT_NEAR(c.Evaluate(0.25f), 0.029725f, 1e-5f);
    // Weights of 1 make the curve vertical at the middle, so the value there is less sharp.
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 2e-5f);
    // The curve is symmetric about (0.5, 0.5), so the value at 0.75 is 1 minus the value at 0.25.
    EXPECT_NEAR(c.Evaluate(0.75f), 1 - 0.029725f, 1e-5f);
}

TEST(Curve, LoopAndPingPongOutsideTheKeys) {
    Curve c = Curve::Linear(0, 0, 1, 1);
    c.preWrap = WrapMode::Loop;
    c.postWrap = WrapMode::PingPong;
    // Loop shifts by whole lengths: -0.25 becomes 0.75. PingPong mirrors every second pass: 1.25
    // becomes 2 - 1.25 = 0.75, 2.25 runs forward again at 0.25, and 3.5 is on a mirrored pass at
    // 0.5.
    const struct {
        float t, expected;
    } cases[] = {{-0.25f, 0.75f}, {-1.5f, 0.5f}, {1.25f, 0.75f}, {2.25f, 0.25f}, {3.5f, 0.5f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << k.t);
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-6f);
    }
    c.preWrap = WrapMode::PingPong;
    // Mirrored, -0.25 reads 0.25, where looping read 0.75.
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.25f, 1e-6f);
}

TEST(Curve, AddKeyKeepsOrderWithSmoothTangentsAndRefusesADuplicateTime) {
    Curve c;
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(4, 4), 1);
    // The result is the index where the key landed: time 2 goes between 0 and 4, so the key at 4
    // moves up to index 2.
    EXPECT_EQ(c.AddKey(2, 0), 1);
    // A time already taken returns -1 and leaves the curve as it was, which the length of 3 below
    // confirms.
    EXPECT_EQ(c.AddKey(2, 9), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys[1].time, 2);
    // Slopes to the neighbours are 0 and 2: their average.
    EXPECT_FLOAT_EQ(c.keys[1].inTangent, 1);
    EXPECT_FLOAT_EQ(c.keys[1].outTangent, 1);
}

TEST(Curve, Constructors) {
    Curve linear = Curve::Linear(0, 2, 4, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 8);
    Curve constant = Curve::Constant(0, 1, 3);
    EXPECT_FLOAT_EQ(constant.Evaluate(0.4f), 3);
    Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Flat tangents at both ends give 3s^2 - 2s^3, so at 0.25 it is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    // Two keys at the same time would leave a segment of zero length, so only one is kept.
    EXPECT_EQ(Curve::Linear(1, 5, 1, 9).length(), 1);
}

// ---- JSON ----------------------------------------------------------------------------------

TEST(CurveJson, FullFormWithWrapsAndInfiniteTangents) {
    // JSON has no number for infinity, so tangents spell it as "inf" and "-inf". A key lists time,
    // value, incoming and outgoing tangent.
    Curve c = FromText(R"({"keys": [[0, 1, 0, "inf"], [1, 5, "-inf", 2]], "pre": "loop",
                         "post": "pingpong"})");
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.preWrap, WrapMode::Loop);
    EXPECT_EQ(c.postWrap, WrapMode::PingPong);
    EXPECT_EQ(c.keys[0].outTangent, Mathf::Infinity);
    EXPECT_EQ(c.keys[1].inTangent, Mathf::NegativeInfinity);
    EXPECT_EQ(c.keys[1].outTangent, 2);
    EXPECT_EQ(c.Evaluate(0.5f), 1);
}

TEST(CurveJson, ShorthandTangentsAreTheNeighbouringSlopes) {
    // Slopes: 2 from key 0 to 1, -1 from key 1 to 2.
    for (const char* text : {R"([[0, 0], [1, 2], [3, 0]])", R"({"keys": [[0, 0], [1, 2], [3, 0]]})"}) {
        SCOPED_TRACE(text);
        Curve c = FromText(text);
        ASSERT_EQ(c.length(), 3);
        EXPECT_FLOAT_EQ(c.keys[0].inTangent, 2);
        EXPECT_FLOAT_EQ(c.keys[0].outTangent, 2);
        // The middle key takes the average of its two slopes, (2 - 1) / 2 = 0.5, while the end
        // keys have just one slope to take.
        EXPECT_FLOAT_EQ(c.keys[1].inTangent, 0.5f);
        EXPECT_FLOAT_EQ(c.keys[1].outTangent, 0.5f);
        EXPECT_FLOAT_EQ(c.keys[2].inTangent, -1);
        EXPECT_FLOAT_EQ(c.keys[2].outTangent, -1);
    }
    // With no neighbour there is no slope, so the tangents are 0.
    Curve single = FromText("[[2, 5]]");
    EXPECT_EQ(single.keys[0].inTangent, 0);
    EXPECT_EQ(single.keys[0].outTangent, 0);
}

TEST(CurveJson, ObjectKeysWeightedKeysAndConstants) {
    Curve objects = FromText(R"([{"t": 0, "v": 1, "in": 0, "out": 3}, {"t": 2, "v": 4}])");
    EXPECT_EQ(objects.keys[0].outTangent, 3);
    // The second key leaves its tangents out, so it gets the slope to its neighbour, (4 - 1) / 2 =
    // 1.5.
    EXPECT_FLOAT_EQ(objects.keys[1].inTangent, 1.5f);

    // Two extra entries are the incoming and outgoing weights, and giving them turns on weighting
    // for both sides.
    Curve weighted = FromText("[[0, 0, 0, 0, 0.2, 0.9], [1, 1, 0, 0]]");
    EXPECT_TRUE(weighted.keys[0].weightedIn);
    EXPECT_TRUE(weighted.keys[0].weightedOut);
    EXPECT_FLOAT_EQ(weighted.keys[0].outWeight, 0.9f);
    EXPECT_FALSE(weighted.keys[1].weightedIn);

    // The object form can weight one side alone, which the array form with its pair of weights
    // does not.
    Curve oneSide = FromText(R"([{"t": 0, "v": 0, "outWeight": 0.5}, [1, 1, 0, 0]])");
    EXPECT_FALSE(oneSide.keys[0].weightedIn);
    EXPECT_TRUE(oneSide.keys[0].weightedOut);

    // A bare number is a constant curve, the same at any time.
    Curve constant = FromText("2.5");
    EXPECT_EQ(constant.Evaluate(-3), 2.5f);
    EXPECT_EQ(constant.Evaluate(100), 2.5f);
}

TEST(CurveJson, ErrorsSayWhatAndWhere) {
    // The rows with 1e300 hold a valid JSON number that does not fit in a float, so it has to be
    // caught as not finite. Equal times count as out of order, just like falling ones.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"keys": [[0, 0, 0, 1], [1, 1, 0]]})", "key 1: expected [time, value, inTangent, outTangent]"},
        {"[[1, 0], [0, 1]]", "keys are not in time order: key 1 (time 0) does not come after key 0 (time 1)"},
        {"[[0, 0], [0, 1]]", "keys are not in time order: key 1"},
        {R"([[0, "a"]])", "key 0: value must be a finite number"},
        {"[[0, 0], [1e300, 1]]", "key 1: time must be a finite number"},
        {R"([[0, 0, "up", 0]])", R"(key 0: inTangent must be a number, "inf" or "-inf")"},
        {"[[0, 0, 0, 0, 1.5, 0.3]]", "key 0: inWeight must be a number in 0..1"},
        {R"([{"t": 0}])", R"(key 0: needs both "t" and "v")"},
        {R"([{"t": 0, "v": 1, "slope": 2}])", R"(key 0: unknown field "slope")"},
        {"[5]", "key 0: expected an array"},
        {R"({"keys": [], "post": "bounce"})", R"("post": expected "clamp", "loop" or "pingpong", got "bounce")"},
        {R"({"key": []})", R"(unknown field "key")"},
        {R"({"pre": "loop"})", R"("keys" must be an array of keys)"},
        {R"("linear")", "expected a number, an array of keys or an object"},
        {"1e300", "constant curve value must be a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Curve out = Curve::Constant(0, 1, 42);
        std::string error;
        EXPECT_FALSE(Curve::FromJson(nlohmann::json::parse(c.text), out, error));
        // A substring is enough, so a message may say more than the table does, as with the
        // equal-times row.
        EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
        EXPECT_EQ(out.Evaluate(0.5f), 42) << "a failed read must leave the curve alone";
    }
}

TEST(CurveJson, WritesWhatItReads) {
    // Between them the three keys cover infinite tangents of both signs, weights on both sides and
    // a weight on one side only.
    Keyframe a{0, 1, 0, Mathf::Infinity};
    Keyframe b{0.5f, -2, 0.25f, 3};
    b.weightedIn = b.weightedOut = true;
    b.inWeight = 0.1f;
    b.outWeight = 0.7f;
    Keyframe c{2, 3, Mathf::NegativeInfinity, 0};
    c.weightedIn = true;
    c.inWeight = 0.6f;
    Curve original({a, b, c});
    original.preWrap = WrapMode::PingPong;
    original.postWrap = WrapMode::Loop;

    Curve read;
    std::string error;
    // Goes through dumped text, not just the JSON object, so the exact comparisons below also show
    // that values such as 0.1f survive being printed and parsed.
    ASSERT_TRUE(Curve::FromJson(nlohmann::json::parse(original.ToJson().dump()), read, error)) << error;
    ASSERT_EQ(read.length(), original.length());
    EXPECT_EQ(read.preWrap, original.preWrap);
    EXPECT_EQ(read.postWrap, original.postWrap);
    for (int i = 0; i < read.length(); ++i) {
        SCOPED_TRACE(::testing::Message() << "key " << i);
        const Keyframe& x = read.keys[i];
        const Keyframe& y = original.keys[i];
        EXPECT_EQ(x.time, y.time);
        EXPECT_EQ(x.value, y.value);
        EXPECT_EQ(x.inTangent, y.inTangent);
        EXPECT_EQ(x.outTangent, y.outTangent);
        EXPECT_EQ(x.weightedIn, y.weightedIn);
        EXPECT_EQ(x.weightedOut, y.weightedOut);
        // A weight is compared only where its flag is set; on an unweighted side it need not
        // survive the round trip.
        if (x.weightedIn) {
            EXPECT_EQ(x.inWeight, y.inWeight);
        }
        if (x.weightedOut) {
            EXPECT_EQ(x.outWeight, y.outWeight);
        }
    }
}

}  // namespace
