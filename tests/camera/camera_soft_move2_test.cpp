/*
 * Checks the rig variant whose race view is the side view and whose return from the finish is
 * slow. The shared fixture supplies a started rig with identity curves, so an offset is a plain
 * blend by the timer.
 */
#include "camera/camera_soft_move2.h"

#include <gtest/gtest.h>

#include "camera/rig_fixture.h"

namespace {

constexpr Vector3 kMenu{12.75f, 3.7f, -13.5f};
constexpr Vector3 kRace{-15.45f, 5.53f, 0};
constexpr Vector3 kFinish1{-0.5f, 4.1f, -16.25f};

class CameraSoftMove2Test : public ::testing::Test, public RigFixture<CameraSoftMove2> {};

TEST_F(CameraSoftMove2Test, RaceViewIsTheSideViewReachedInTwoSeconds) {
    rig->PlayCameraGameplay();
    // The play call has already made one step, so one frame less than a second gives 64 steps of
    // 0.5/64, which is exactly half way.
    Seconds(1 - kDt);
    ExpectNear(rig->offsetPosition, Vector3::Lerp(kMenu, kRace, 0.5f));
    Seconds(1);
    ExpectNear(rig->offsetPosition, kRace);
}

TEST_F(CameraSoftMove2Test, FinishLeavesFromTheRaceViewAndTheReturnTakesAboutThreeSeconds) {
    rig->PlayCameraFinish();
    ExpectNear(rig->offsetPosition, Vector3::Lerp(kRace, kFinish1, 2 * rig->multiplierAnimationTimer));
    Seconds(3.5f);
    rig->PlayCameraReturnGameplay();
    EXPECT_FLOAT_EQ(rig->returnAnimationTimer, 0.33f * kDt);
    Seconds(2.9f);
    // At 0.33 per second the call and 186 frames bring the timer to about 0.96; 13 more frames
    // carry it past the end.
    EXPECT_LT(rig->returnAnimationTimer, 1);
    Seconds(0.2f);
    ExpectNear(rig->offsetPosition, kRace);
}

TEST_F(CameraSoftMove2Test, SharesTheWideningAndTheAngleAnimations) {
    rig->AddBonusOffset();
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(rig->offsetBonus.x, 5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75);
    rig->SetMaxFOV();
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 95);
}

}  // namespace
