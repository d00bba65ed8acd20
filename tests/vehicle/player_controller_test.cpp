/*
 * Checks the player's car controller on a full rig: wheel grip, neutral, speed limit, jumps, the
 * restore button, swamp drag, boost, splashes and the fall check. The shared fixture builds the
 * car and advances time in fixed steps or in seconds. A test sets the state through the
 * controller's public calls, steps the world, and reads the result from the wheels, the body and
 * the static race flags. The swamp tests add a fixture of their own that hangs the car deep below
 * the track.
 */
#include "vehicle/player_controller.h"

#include "core/race_flags.h"
#include "garage/setting_shop_customize.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle_fixture.h"

namespace {

using PlayerControllerTest = VehicleTest;

TEST_F(PlayerControllerTest, ForwardGripFollowsDepthAndPower) {
    struct Case {
        float carY;  // well above the firm depth window, or far below it (fully sunk)
        float power;
        float stiffness;
    };
    // Above the ground power makes no difference and the grip stays at 1.25. Fully sunk it is 1.25
    // minus the power: 0.5 leaves 0.75 and 1 leaves 0.25.
    for (Case c : {Case{5, 0, 1.25f}, Case{5, 1, 1.25f}, Case{-20, 0, 1.25f}, Case{-20, 0.5f, 0.75f}, Case{-20, 1, 0.25f}}) {
        MakeCar({0, c.carY, 0});
        // The second argument is the speed limit, set so high here that it plays no part.
        pc->SetPower(c.power, 100000);
        Steps(2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(pc->fullStiffness[i], c.stiffness) << "y " << c.carY << " power " << c.power;
            EXPECT_FLOAT_EQ(pc->wheels[i]->forwardFriction.stiffness, c.stiffness);
        }
        // Each case makes its own car, so the last one must be gone at once.
        GameObject::DestroyImmediate(car);
    }
}

TEST_F(PlayerControllerTest, NeutralIdlesTheMotorAndHoldsTheSuspension) {
    MakeCar({0, 5, 0});
    // The curves are constant, so the wheel centres show only whether the suspension push is
    // applied, whatever the power.
    pc->pushForwardWheelsHeight = Curve::Constant(0, 1, 0.3f);
    pc->pushRearWheelsHeight = Curve::Constant(0, 1, 0.2f);
    pc->StartGame();
    pc->SetPower(1, 100000);
    Steps(3);
    for (WheelCollider* w : pc->wheels) {
        // Neutral gives a fifth of the torque although the power is already 1. Only NeutralOff
        // below lets the full 5000 and the wheel heights through.
        EXPECT_FLOAT_EQ(w->motorTorque, 5000 * 0.2f);
        EXPECT_EQ(w->center, Vector3::zero);
    }
    pc->NeutralOff();
    Steps(1);
    for (WheelCollider* w : pc->wheels) EXPECT_FLOAT_EQ(w->motorTorque, 5000);
    EXPECT_EQ(pc->wheels[0]->center, Vector3(0, 0.3f, 0));
    EXPECT_EQ(pc->wheels[3]->center, Vector3(0, 0.2f, 0));
}

TEST_F(PlayerControllerTest, SpeedLimitEasesTheTrackSpeedTowardsTheLimit) {
    MakeCar({0, 5, 0});
    body->SetVelocity({12, 1, 2});
    // The speed along x is 2 over the limit of 10, and one step takes off a twentieth of that
    // excess, 0.1. The other two axes are left as they are.
    pc->SetPower(0, 10);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 11.9f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 1, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 2, 1e-3f);
}

TEST_F(PlayerControllerTest, ThirdJumpWithoutGroundLosesTheRace) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {50, 1, 50});
    MakeCar({0, 3, 0});
    pc->StartGame();
    RaceFlags::victory = true;
    for (int jump = 1; jump <= 3; ++jump) {
        ground->SetActive(false);
        // Long enough without ground to count as a jump. The half second with the ground back ends
        // it, so that the next gap counts as a new one.
        Seconds(1.1f);
        ground->SetActive(true);
        Seconds(0.5f);
        EXPECT_EQ(pc->move, jump < 3) << "after jump " << jump;
        EXPECT_EQ(GlobalVariables::endLevel, jump == 3) << "after jump " << jump;
    }
    EXPECT_FALSE(RaceFlags::victory);
}

TEST_F(PlayerControllerTest, AsphaltRestoreButtonNeedsTwoWheelsUpOrATurnedCar) {
    struct Case {
        int wheelsInAir;
        float yaw;  // 90 faces the track; 0 faces across it
        const char* clip;
    };
    // Pads are taken away from wheel 0 upwards, so two in the air means the whole front axle.
    for (Case c : {Case{0, 90, "RestoreCarDefault"}, Case{1, 90, "RestoreCarDefault"}, Case{2, 90, "RestoreCarPlay"},
                   Case{0, 0, "RestoreCarPlay"}}) {
        GameObject* pads[4];
        Quaternion rotation = Quaternion::Euler(0, c.yaw, 0);
        const Vector3 mounts[4] = {{-1.65f, 0, 2}, {1.65f, 0, 2}, {-1.65f, 0, -2}, {1.65f, 0, -2}};
        for (int i = 0; i < 4; ++i) {
            // The mounts are turned with the car, so each pad lies under its wheel at either yaw.
            Vector3 under = rotation * mounts[i];
            pads[i] = Box("Pad" + std::to_string(i), {under.x, -0.5f, under.z}, {1, 1, 1});
            pads[i]->SetActive(i >= c.wheelsInAir);
        }
        MakeCar({0, 1.6f, 0}, false, rotation);
        // Frozen so that the car does not tip towards a missing pad and change which wheels touch.
        body->constraints = RigidbodyConstraints::FreezeAll;
        pc->StartGame();
        pc->SetAsphaltLevelParameter(true);
        Steps(3);
        EXPECT_TRUE(restoreButton->IsPlaying(c.clip)) << c.wheelsInAir << " wheels up, yaw " << c.yaw;
        // The flag follows the button, not just the wheels: a car turned across the track counts
        // as not grounded even with all four wheels on their pads.
        EXPECT_EQ(PlayerController::isGrounded, std::string(c.clip) == "RestoreCarDefault");
        GameObject::DestroyImmediate(car);
        // The button belongs to this case's car, so it goes with it before the next MakeCar.
        GameObject::DestroyImmediate(restoreButton->gameObject());
        for (GameObject* pad : pads) GameObject::DestroyImmediate(pad);
    }
}

// Far below the firm window every wheel is fully sunk (m = 0); the deep-hill flag
// keeps the fall check quiet while the car hangs there, and ground out of the
// wheels' reach keeps the ground probe satisfied.
class SwampTest : public VehicleTest {
protected:
    void SetUp() override {
        Box("Ground", {0, -25, 0}, {50, 1, 50});
        MakeCar({0, -20, 0});
        pc->DeepHillInput(false, -2.5f);
        pc->StartGame();
    }
};

TEST_F(SwampTest, DragIsHeavyForTwoSecondsThenLighterAndFading) {
    pc->SwampInput(false);
    Seconds(1);
    EXPECT_FLOAT_EQ(pc->addingDragSwamp, 25);
    EXPECT_TRUE(mud[0]->isPlaying());
    EXPECT_TRUE(mud[1]->isPlaying());
    EXPECT_FALSE(mud[2]->isPlaying());
    // At 2.1 seconds the second phase has begun: the rear effects join in and the drag has dropped
    // from 25 to 15. About five steps of fading leave 14.85, hence the narrow range.
    Seconds(1.1f);
    EXPECT_TRUE(mud[2]->isPlaying());
    EXPECT_TRUE(mud[3]->isPlaying());
    EXPECT_LT(pc->addingDragSwamp, 15);
    EXPECT_GT(pc->addingDragSwamp, 14.8f);
    Seconds(5);
    // 0.2 % per step, whatever the depth now.
    EXPECT_NEAR(pc->addingDragSwamp, 15 * std::pow(1 - 0.002f, 255), 0.05f);
    EXPECT_NEAR(body->drag, 3 + pc->addingDragSwamp, 0.05f);
}

TEST_F(SwampTest, LeavingBeforeTwoSecondsDropsTheDragAtOnce) {
    pc->SwampInput(false);
    Seconds(1.5f);
    pc->SwampOutput();
    EXPECT_EQ(pc->addingDragSwamp, 0);
    // This runs past the two-second mark, so a change of phase still pending after SwampOutput
    // would show as new drag or as particles on the rear wheels.
    Seconds(1);
    EXPECT_EQ(pc->addingDragSwamp, 0);
    EXPECT_NEAR(body->drag, 3, 1e-4f);
    for (ParticleSystem* m : mud) EXPECT_FALSE(m->isPlaying());
    EXPECT_EQ(mud[2]->particleCount(), 0);
}

TEST_F(PlayerControllerTest, BoostPowerGrowsWithTheEngineUpgrade) {
    struct Case {
        int engineLevel;
        float multiplier;
        float boostPower;
    };
    MakeCar({0, 5, 0});
    GlobalVariables::currentSkinGroupEngine = 0;
    GlobalVariables::currentSkinEngine = 2;
    // The multiplier scales everything above a base of 5000: 25000 is 5000 + 20000, and level 3
    // raises the second part to 28000. With a multiplier of 0 the upgrade counts for nothing.
    for (Case c : {Case{0, 1, 25000}, Case{3, 1, 33000}, Case{0, 0, 5000}, Case{3, 0, 5000}}) {
        // Index 2 is the engine selected above. The level is changed before PlayBoost, since the
        // power is checked straight after the call with no step between.
        SettingShopCustomize::engineBasicUpgradeIndex[2] = c.engineLevel;
        pc->PlayBoost(c.multiplier);
        EXPECT_FLOAT_EQ(pc->boostPower, c.boostPower) << "level " << c.engineLevel << " x" << c.multiplier;
    }
    EXPECT_TRUE(pc->boost);
    EXPECT_EQ(pc->maxTorque, 125000);
}

TEST_F(PlayerControllerTest, BoostEndsAfterAboutThreeSeconds) {
    MakeCar({0, 5, 0});
    pc->PlayBoost(1);
    Seconds(3);
    EXPECT_TRUE(pc->boost);
    EXPECT_EQ(pc->power, 2);
    Seconds(0.5f);
    EXPECT_FALSE(pc->boost);
    EXPECT_EQ(pc->maxTorque, 5000);
    // Nothing in this test sets the throttle, so the end of the boost itself takes the power from
    // 2 back to 0.
    EXPECT_EQ(pc->power, 0);
    EXPECT_EQ(pc->wheels[0]->center, Vector3::zero);
}

TEST_F(PlayerControllerTest, DeepHillWithoutWaterMakesNoSplash) {
    MakeCar({0, -20, 0});
    auto* spray = car->AddComponent<ParticleSpraySystem>();
    pc->particleSpraySystem = spray;
    Steps(1);
    struct Case {
        bool inDeepHill;
        bool water;
        bool splashes;
    };
    for (Case c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        if (c.inDeepHill) pc->DeepHillInput(c.water, -2.5f);
        else pc->DeepHillOutput();
        // The flag flips when the spray is called, and one step makes one call, so a changed value
        // means that a splash was asked for.
        bool before = spray->chet;
        Steps(1);
        EXPECT_EQ(spray->chet != before, c.splashes) << "deep hill " << c.inDeepHill << " water " << c.water;
    }
}

TEST_F(PlayerControllerTest, FallingBelowTheTrackLosesOutsideDeepHills) {
    MakeCar({0, -3, 0});
    pc->DeepHillInput(true, -2.5f);
    RaceFlags::victory = true;
    // At -3 the car is already low enough to lose. The deep-hill flag holds the loss back until
    // DeepHillOutput, and the very next step then ends the race.
    Steps(2);
    EXPECT_FALSE(GlobalVariables::endLevel);
    pc->DeepHillOutput();
    Steps(1);
    EXPECT_TRUE(GlobalVariables::endLevel);
    EXPECT_FALSE(RaceFlags::victory);
}

}  // namespace
