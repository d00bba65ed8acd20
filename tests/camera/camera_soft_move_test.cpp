/*
 * Checks the main camera rig: how it follows the car, how it blends between named views, and how
 * widening, zoom and height are layered on top. A Play call picks a transition and makes its first
 * step at once; later frames advance its timer and move offsetPosition and offsetRotation. The
 * follow then eases the camera towards the car plus that offset and the extra layers. The
 * fixture's identity curves and exact frame time let most expected values be plain linear blends
 * of the constants below.
 */
#include "camera/camera_soft_move.h"

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "camera/rig_fixture.h"
#include "platform/engine/math.h"

namespace {

// The views as the rig has them by default.
constexpr Vector3 kMenu{12.75f, 3.7f, -13.5f};
constexpr Vector3 kRace{13.3f, 4.2f, -11.1f};
constexpr Vector3 kAsphalt{-15.45f, 5.53f, 0};
constexpr Vector3 kFinish1{-0.5f, 4.1f, -16.25f};
constexpr Vector3 kFinish2{-12.75f, 4, -11};
constexpr Vector3 kRoulette1{-10.5f, 6, -5};
constexpr Vector3 kRoulette2{-8, 3, -22.4f};
constexpr Quaternion kRaceRotation{0.145f, -0.378f, 0.06f, 0.913f};
constexpr Quaternion kAsphaltRotation{0.086f, 0.702f, -0.086f, 0.702f};
constexpr Quaternion kFinish2Rotation{0.139f, 0.456f, -0.072f, 0.876f};
constexpr Quaternion kRoulette1Rotation{0.11f, 0.61f, -0.085f, 0.78f};
constexpr Quaternion kRoulette2Rotation{0.043f, 0.225f, -0.01f, 0.973f};

class CameraSoftMoveTest : public ::testing::Test, public RigFixture<CameraSoftMove> {};

TEST_F(CameraSoftMoveTest, StartDropsTheCameraAtTheMenuSpotAndEasesItToTheCar) {
    ExpectNear(rig->offsetPosition, kMenu);
    EXPECT_EQ(rig->cam, camera);
    // The fixture has already run one frame, so the camera has left (-48, 6, -13.5) and covered
    // 3/64 of the way to its goal at (112.75, 3.7, -13.5).
    Vector3 expected = Vector3::Lerp({-48, 6, -13.5f}, car->transform()->position() + kMenu, kDt * 3);
    ExpectNear(rig->transform()->position(), expected);
}

TEST_F(CameraSoftMoveTest, FollowEasesByFrameTimeTimesSpeedUpToAllTheWay) {
    struct Case {
        float speedFly;
        float fraction;
    };
    // The fraction is speed times frame time: 3/64, then 32/64 = 0.5. A speed of 1000 would give
    // 15.6 and is held at 1, so the camera cannot overshoot its goal.
    for (Case c : {Case{3, 3 * kDt}, Case{32, 0.5f}, Case{1000, 1}}) {
        rig->speedFly = c.speedFly;
        // Starting from the origin makes the new position equal to the goal times the fraction.
        rig->transform()->SetPosition(Vector3::zero);
        Frame();
        ExpectNear(rig->transform()->position(), (car->transform()->position() + kMenu) * c.fraction);
    }
}

TEST_F(CameraSoftMoveTest, AsphaltFollowSlidesWithTheCarsLane) {
    rig->speedFly = 1000;
    rig->useAsphaltCamera = true;
    car->transform()->SetPosition({100, 0, 10});
    Frame();
    EXPECT_FLOAT_EQ(rig->offsetZAsphalt, 7);
    // The slide of 7 is added to the car's own z of 10, so the goal's z is 10 - 13.5 + 7 = 3.5.
    ExpectNear(rig->transform()->position(), Vector3(100, 0, 10) + kMenu + Vector3(0, 0, 7));
}

// One view transition: how it is started, its timer and rate, and the views it passes.
struct Transition {
    const char* name;
    std::function<void(CameraSoftMove&)> play;
    // Returns a reference so that the test sees the timer change from frame to frame. The lambdas
    // in the table spell out their return type because a deduced one would be a plain float,
    // leaving the reference bound to a temporary.
    std::function<const float&(CameraSoftMove&)> timer;
    // Timer units per second: 0.5 makes the transition last two seconds.
    float rate;
    Vector3 from;
    std::optional<Vector3> via;  // the view at half time, for two-segment transitions
    Vector3 to;
    Quaternion toRotation;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class CameraTransitionTest : public ::testing::TestWithParam<Transition>, public RigFixture<CameraSoftMove> {};

// Linear curves: the offset is the segment's blend by the timer (twice as fast per half).
Vector3 Expected(const Transition& t, float timer) {
    if (!t.via) return Vector3::Lerp(t.from, t.to, timer);
    // Each half has a full blend of its own: a timer of 0.25 is midway from the first view to the
    // middle one, 0.75 midway from there to the last.
    if (timer < 0.5f) return Vector3::Lerp(t.from, *t.via, 2 * timer);
    return Vector3::Lerp(*t.via, t.to, 2 * (timer - 0.5f));
}

TEST_P(CameraTransitionTest, BlendsItsViewsOverItsDurationFromItsFixedStart) {
    const Transition& t = GetParam();
    // Wherever the camera looked before, the transition starts from its own first view.
    rig->offsetPosition = {99, 99, 99};
    t.play(*rig);
    // Has to stay a reference; a copy would freeze at the first step and the loop below would run
    // to its frame limit.
    const float& timer = t.timer(*rig);
    EXPECT_FLOAT_EQ(timer, kDt * t.rate);
    ExpectNear(rig->offsetPosition, Expected(t, timer));
    int frames = 0;
    // The limit of 1000 frames turns a timer that never reaches 1 into a failed check instead of
    // an endless loop. At rate 0.5 the whole transition is 128 steps, 127 of them taken here.
    while (timer < 1 && frames < 1000) {
        Frame();
        ++frames;
        ExpectNear(rig->offsetPosition, Expected(t, timer));
    }
    // The call made the first step; the last one reaches 1.
    EXPECT_EQ(frames + 1, static_cast<int>(std::ceil(1 / (t.rate * kDt))));
    ExpectNear(rig->offsetPosition, t.to);
    // The constants are rounded and not quite of unit length (kRaceRotation has a squared length
    // of about 1.001), so they are normalized before the comparison.
    EXPECT_TRUE(rig->offsetRotation == t.toRotation.normalized());
    // This one is a copy on purpose: ten more frames must leave the finished timer where it
    // stopped.
    float ended = timer;
    Frames(10);
    EXPECT_FLOAT_EQ(timer, ended);
}

// The rows differ in timer, rate and path. Finish and ReturnGameplay pass through kFinish1 at half
// time, the others go straight. Both gameplay rows share a timer and start from the menu view, and
// only the argument chooses the target. The names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraTransitionTest,
    ::testing::Values(
        Transition{"Gameplay", [](CameraSoftMove& r) { r.PlayCameraGameplay(false); },
                   [](CameraSoftMove& r) -> const float& { return r.gameplayAnimationTimer; }, 0.5f, kMenu, {}, kRace,
                   kRaceRotation},
        Transition{"GameplayAsphalt", [](CameraSoftMove& r) { r.PlayCameraGameplay(true); },
                   [](CameraSoftMove& r) -> const float& { return r.gameplayAnimationTimer; }, 0.5f, kMenu, {},
                   kAsphalt, kAsphaltRotation},
        Transition{"Finish", [](CameraSoftMove& r) { r.PlayCameraFinish(); },
                   [](CameraSoftMove& r) -> const float& { return r.multiplierAnimationTimer; }, 0.33f, kRace,
                   kFinish1, kFinish2, kFinish2Rotation},
        Transition{"FinishRoulette", [](CameraSoftMove& r) { r.PlayCameraFinishRoulette(); },
                   [](CameraSoftMove& r) -> const float& { return r.rouletteAnimationTimer; }, 0.75f, kRace, {},
                   kRoulette1, kRoulette1Rotation},
        Transition{"ReturnRoulette", [](CameraSoftMove& r) { r.PlayCameraReturnRoulette(); },
                   [](CameraSoftMove& r) -> const float& { return r.rouletteReturnAnimationTimer; }, 0.3f, kRoulette1,
                   {}, kRoulette2, kRoulette2Rotation},
        Transition{"ReturnGameplay", [](CameraSoftMove& r) { r.PlayCameraReturnGameplay(); },
                   [](CameraSoftMove& r) -> const float& { return r.returnAnimationTimer; }, 0.75f, kFinish2, kFinish1,
                   kRace, kRaceRotation}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

TEST_F(CameraSoftMoveTest, EachTransitionEasesAlongItsOwnCurves) {
    // A curve that jumps to 1 moves its part at once; one that stays at 0 holds it.
    Curve jump = Curve::Constant(0, 1, 1);
    Curve hold = Curve::Constant(0, 1, 0);
    struct Case {
        std::function<void()> setCurves;
        std::function<void()> play;
        Vector3 position;
        Quaternion rotation;
    };
    // The cases run in order on one rig and a curve stays as set until another case changes it, so
    // the second case must put softMove from jump to hold. In the roulette approach softMove moves
    // the position while softMove3 turns the camera, which is why one part can arrive while the
    // other has not left.
    Case cases[] = {
        {[&] { rig->softMove = jump, rig->softMove3 = hold; }, [&] { rig->PlayCameraFinishRoulette(); }, kRoulette1,
         kRaceRotation},
        {[&] { rig->softMove = hold, rig->softMove4 = jump; }, [&] { rig->PlayCameraReturnRoulette(); }, kRoulette1,
         kRoulette2Rotation},
        {[&] { rig->softMove1 = jump; }, [&] { rig->PlayCameraFinish(); }, kFinish1, rig->multiplier1TransformRotation},
        {[&] { rig->softMove1 = hold; }, [&] { rig->PlayCameraReturnGameplay(); }, kFinish2, kFinish2Rotation},
    };
    for (const Case& c : cases) {
        c.setCurves();
        // No frame follows, so only the first step made by the call is checked. The timer is then
        // barely above 0, and with an identity curve the view would sit close to its start rather
        // than exactly on either end.
        c.play();
        ExpectNear(rig->offsetPosition, c.position);
        EXPECT_TRUE(rig->offsetRotation == c.rotation.normalized());
    }
}

TEST_F(CameraSoftMoveTest, AsphaltRaceFinishesFromTheAsphaltViewAndReturnsToTheOrdinaryOne) {
    rig->PlayCameraGameplay(true);
    // Longer than the two-second transition, so the asphalt view has been reached before the
    // finish begins.
    Seconds(2.5f);
    rig->PlayCameraFinish();
    ExpectNear(rig->offsetPosition, Vector3::Lerp(kAsphalt, kFinish1, 2 * rig->multiplierAnimationTimer));
    // The mode stays set while the finish still blends away from the asphalt view and is off once
    // that transition, about three seconds long, is over. The later return therefore ends at
    // kRace, not at kAsphalt.
    EXPECT_TRUE(rig->asphaltMode);
    Seconds(3.5f);
    EXPECT_FALSE(rig->asphaltMode);
    rig->PlayCameraReturnGameplay();
    Seconds(1.5f);
    ExpectNear(rig->offsetPosition, kRace);
}

TEST_F(CameraSoftMoveTest, StartingATransitionAgainRestartsItsTimer) {
    rig->PlayCameraGameplay(false);
    Seconds(1);
    rig->PlayCameraGameplay(false);
    // After a second the timer stood past 0.5; the second call puts it back to a single step,
    // 1/128, and the offset leaves from the menu view again.
    EXPECT_FLOAT_EQ(rig->gameplayAnimationTimer, kDt * 0.5f);
    ExpectNear(rig->offsetPosition, Vector3::Lerp(kMenu, kRace, kDt * 0.5f));
}

TEST_F(CameraSoftMoveTest, ANewViewOrTheMenuViewReplacesTheRunningTransition) {
    rig->PlayCameraFinishRoulette();
    Seconds(0.5f);
    rig->PlayCameraReturnRoulette();
    // A copy of the interrupted transition's timer. If the old transition kept running beside the
    // new one, the timer would move on during the next four seconds.
    float approach = rig->rouletteAnimationTimer;
    Seconds(4);
    EXPECT_FLOAT_EQ(rig->rouletteAnimationTimer, approach);
    ExpectNear(rig->offsetPosition, kRoulette2);

    rig->PlayCameraReturnGameplay();
    // The return needs about 1.3 s, so it is still under way when the menu view is asked for. If
    // it were not stopped, the offset would end at kRace.
    Seconds(0.5f);
    rig->PlayCameraMainMenu();
    Seconds(2);
    ExpectNear(rig->offsetPosition, kMenu);
}

// A widening operation: the offset and angle it runs between, and its timer.
struct Widening {
    std::function<void(CameraSoftMove&)> play;
    // A pointer to member names the timer without a rig at hand; it is applied to the rig as
    // rig->*w.timer.
    float CameraRig::*timer;
    float offsetFrom, offsetTo, fovFrom, fovTo;
};

TEST_F(CameraSoftMoveTest, WideningAndNarrowingRunOffsetAndAngleTogetherInTwoSeconds) {
    // The order matters because the rig is shared: each row starts at the offset and angle where
    // the row before it ended. Both adding operations use one timer and both subtracting ones the
    // other.
    Widening cases[] = {
        {[](CameraSoftMove& r) { r.AddBonusOffset(); }, &CameraRig::addBonusAnimationTimer, 0, 5, 60, 75},
        {[](CameraSoftMove& r) { r.SubtractBonusOffset(); }, &CameraRig::subtractBonusAnimationTimer, 5, 0, 75, 60},
        {[](CameraSoftMove& r) { r.AddLevelOffset(); }, &CameraRig::addBonusAnimationTimer, 0, 3.5f, 60, 70},
        {[](CameraSoftMove& r) { r.SubtractLevelOffset(); }, &CameraRig::subtractBonusAnimationTimer, 3.5f, 0, 70, 60},
    };
    for (const Widening& w : cases) {
        w.play(*rig);
        // Each call starts its timer afresh, also on the timer the other pair left at 1.
        EXPECT_FLOAT_EQ(rig->*w.timer, kDt * 0.5f);
        // The call's own step and 63 frames make 64 steps of 1/128, which is exactly 0.5. For the
        // first row that is an offset of 2.5 and an angle of 67.5.
        Seconds(1 - kDt);
        EXPECT_FLOAT_EQ(rig->*w.timer, 0.5f);
        EXPECT_FLOAT_EQ(rig->offsetBonus.x, (w.offsetFrom + w.offsetTo) / 2);
        EXPECT_FLOAT_EQ(camera->fieldOfView, (w.fovFrom + w.fovTo) / 2);
        Seconds(1.5f);
        EXPECT_FLOAT_EQ(rig->offsetBonus.x, w.offsetTo);
        EXPECT_FLOAT_EQ(camera->fieldOfView, w.fovTo);
    }
}

TEST_F(CameraSoftMoveTest, WideningMovesTheFollowGoalAlongTheTrack) {
    rig->speedFly = 1000;
    rig->AddBonusOffset();
    Seconds(2.5f);
    // In x the goal is 100 for the car, 12.75 for the menu view and 5 for the widening: 117.75.
    ExpectNear(rig->newPos, car->transform()->position() + kMenu + Vector3(5, 0, 0));
}

TEST_F(CameraSoftMoveTest, MaxFovZoomsOutAndOnlyAZoomedOutCameraReturns) {
    rig->SetMaxFOV();
    EXPECT_TRUE(rig->changeFov);
    Seconds(1.5f);
    // The zoom covers 35 degrees, from 60 to 95. Reading the timer keeps the check independent of
    // the zoom's rate.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60 + 35 * rig->fovAnimationTimer);
    Seconds(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 95);

    rig->PlayCameraReturnGameplay();
    EXPECT_FALSE(rig->changeFov);
    Seconds(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 95 - 35 * rig->fovAnimationTimer);
    Seconds(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);

    // An angle of 75 is not the zoomed-out 95, so the same return call has to leave it alone,
    // however long it runs.
    camera->fieldOfView = 75;
    rig->PlayCameraReturnGameplay();
    Seconds(5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75);
}

TEST_F(CameraSoftMoveTest, HeightCurveLiftsOverTheStretchThenHandsOverToTheWidening) {
    rig->speedFly = 1000;
    rig->SetLevelOffsetCurve(Curve::Linear(0, 0, 1, 2), 100, 200);
    // The camera runs 12.75 ahead of the car in the menu view.
    car->transform()->SetPosition({150 - 12.75f, 0, 0});
    Frames(2);
    // The camera is at x = 150, the middle of the stretch from 100 to 200, where the curve rising
    // from 0 to 2 gives 1.
    EXPECT_FLOAT_EQ(rig->levelOffset.y, 1);
    EXPECT_TRUE(rig->levelOffsetCurveCalculate);

    car->transform()->SetPosition({200, 0, 0});
    Frames(2);
    // With the car at 200 the camera is at 212.75, past the end of the stretch. The height keeps
    // the curve's last value of 2 and the widening's timer starts without a call from the test.
    EXPECT_FALSE(rig->levelOffsetCurveCalculate);
    EXPECT_FLOAT_EQ(rig->levelOffset.y, 2);
    EXPECT_GT(rig->addBonusAnimationTimer, 0);
    car->transform()->SetPosition({500, 0, 0});
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(rig->levelOffset.y, 2);
    EXPECT_FLOAT_EQ(rig->offsetBonus.x, 5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75);

    // The menu view clears only the height layer.
    rig->PlayCameraMainMenu();
    EXPECT_EQ(rig->levelOffset, Vector3::zero);
    EXPECT_FLOAT_EQ(rig->offsetBonus.x, 5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75);
}

TEST_F(CameraSoftMoveTest, MenuViewPlacesTheCameraAtOnce) {
    rig->PlayCameraGameplay(false);
    Seconds(2.5f);
    rig->PlayCameraMainMenu();
    // No frame runs between the call and these checks, so the camera must be placed by the call
    // itself and not by the easing follow.
    ExpectNear(rig->transform()->position(), {-48, 6, -13.5f});
    EXPECT_TRUE(rig->transform()->rotation() == Quaternion::Euler(12, -41, 0));
    ExpectNear(rig->offsetPosition, kMenu);
}

}  // namespace
