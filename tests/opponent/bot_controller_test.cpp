/*
 * Checks the opponent's rig on the shared physics world: drag by mode and swamp, the speed limit,
 * falling, reset, and the neutral gear before the start. Most tests set the state through the
 * controller's own inputs, run fixed steps and then read the rigid body, the wheels or the mud
 * effects. The driver is switched off where its power would disturb the numbers, and given a
 * constant profile where power matters.
 */
#include "opponent/bot_controller.h"

#include "core/race_flags.h"
#include "opponent_fixture.h"
#include "terrain/swamp.h"

namespace {

using BotControllerTest = OpponentTest;

// Far below the firm window every wheel is fully sunk (m = 0, stickiness 3); the deep-hill flag
// keeps the fall check quiet while the rig hangs there.
class SunkBotTest : public OpponentTest {
protected:
    void SetUp() override {
        MakeBot({0, -20, 0});
        // With the driver off no power is requested, so the drag can be read alone. SetMode still
        // reaches the driver, as the mode check below shows.
        ai->SetEnabled(false);
        bot->DeepHillInput(false, -2.5f);
        bot->StartGame();
    }
};

TEST_F(SunkBotTest, TheModeScalesTheTrackDrag) {
    struct Case {
        int mode;
        float k;
    };
    for (Case c : {Case{0, 1}, Case{1, 0.6f}, Case{2, 0.5f}, Case{3, 0.4f}, Case{4, 0.35f}, Case{5, 0.3f}, Case{6, 1},
                   Case{-1, 1}}) {
        bot->SetMode(c.mode);
        Steps(1);
        // With stickiness 3, mode 1 gives 3 x 0.6 = 1.8 and mode 5 gives 0.9. Modes outside 1 to
        // 5, such as 6 and -1, leave the drag unscaled.
        EXPECT_FLOAT_EQ(body->drag, 3 * c.k) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(body->angularDrag, 3 * c.k) << "mode " << c.mode;
        EXPECT_EQ(ai->mode, c.mode);
    }
}

TEST_F(SunkBotTest, LavaIsAnOrdinarySwampWithTheLighterFirstDrag) {
    for (bool lava : {false, true}) {
        bot->SwampInput(lava);
        bot->SetMode(2);
        Seconds(1);
        // (1 - m) x 15 for two seconds, then scaled by the mode like the rest of the drag.
        EXPECT_FLOAT_EQ(bot->addingDragSwamp, 15) << "lava " << lava;
        // The swamp part is added before the mode factor is applied: (3 + 15) x 0.5 = 9.
        EXPECT_FLOAT_EQ(body->drag, (3 + 15) * 0.5f);
        // The mud starts at the front pair; the rear pair follows later, by 2.1 s.
        EXPECT_TRUE(mud[0]->isPlaying() && mud[1]->isPlaying());
        EXPECT_FALSE(mud[2]->isPlaying());
        Seconds(1.1f);
        EXPECT_TRUE(mud[2]->isPlaying() && mud[3]->isPlaying()) << "lava " << lava;
        // Just past two seconds the extra drag has begun to fall, but slowly: it is still above
        // 14.8.
        EXPECT_LT(bot->addingDragSwamp, 15);
        EXPECT_GT(bot->addingDragSwamp, 14.8f);
        bot->SwampOutput();
        EXPECT_EQ(bot->addingDragSwamp, 0);
        for (ParticleSystem* m : mud) EXPECT_FALSE(m->isPlaying());
    }
}

TEST_F(BotControllerTest, ALavaSwampVolumeReachesTheOpponentAsAPlainSwamp) {
    MakeBot({0, 5, 0});
    GameObject* zone = GameObject::Create("LavaSwamp");
    zone->transform()->SetPosition({0, 5, 0});
    auto* volume = zone->AddComponent<BoxCollider>();
    volume->size = {10, 10, 10};
    volume->isTrigger = true;
    zone->AddComponent<Swamp>()->isLava = true;
    Steps(2);
    EXPECT_TRUE(bot->isSwampState);
    EXPECT_TRUE(mud[0]->isPlaying());
    // Moving the volume away ends the overlap, so the exit has to come from the physics step and
    // not from a direct call to SwampOutput.
    zone->transform()->SetPosition({0, 50, 0});
    Steps(2);
    EXPECT_FALSE(bot->isSwampState);
    EXPECT_FALSE(mud[0]->isPlaying());
}

TEST_F(BotControllerTest, TheSpeedLimitCutsTheTrackSpeedExactly) {
    MakeBot({0, 5, 0});
    ai->SetEnabled(false);
    body->SetVelocity({12, 1, 2});
    // Power 0 with a limit of 10. The rig faces +X, so x is its speed along the track.
    bot->SetPower(0, 10);
    Steps(1);
    EXPECT_FLOAT_EQ(body->velocity().x, 10);
    EXPECT_NEAR(body->velocity().y, 1, 1e-3f);
    // Scaling the whole velocity by 10/12 would bring z down to about 1.67; the sideways and
    // vertical parts must stay.
    EXPECT_NEAR(body->velocity().z, 2, 1e-3f);
}

TEST_F(BotControllerTest, ItsOwnFallStopsItButDoesNotDecideTheRace) {
    MakeBot({0, 0, 0}, true);
    ai->states = {Curve::Constant(0, 1, 1)};
    bot->SetDrag();
    bot->StartGame();
    bot->NeutralOff();
    // Both flags are raised after the start and must still be up after the fall, which ends this
    // rig's run and not the level.
    RaceFlags::victory = true;
    GlobalVariables::startLevel = true;
    Seconds(1);
    EXPECT_LT(car->transform()->position().y, -1);
    EXPECT_FALSE(bot->startGame);
    EXPECT_FALSE(ai->playing);
    EXPECT_EQ(ai->newPower, 0);
    EXPECT_FLOAT_EQ(body->drag, 1) << "it coasts with drag 1";
    EXPECT_FALSE(GlobalVariables::endLevel);
    EXPECT_TRUE(GlobalVariables::startLevel);
    EXPECT_TRUE(RaceFlags::victory);
}

TEST_F(BotControllerTest, ResetSettlesTheRigAtItsStartAndWaitsForTheNextLevel) {
    MakeBot({0, 5, 0});
    bot->StartGame();
    bot->SwampInput(false);
    bot->DeepHillInput(true, -2);
    body->SetVelocity({8, 0, 0});
    Seconds(0.5f);
    // Called while the rig is moving and both the swamp and the deep-hill state are on, so each
    // has something to clear.
    bot->ResetPosition();
    EXPECT_FALSE(bot->init);
    EXPECT_FALSE(bot->startGame);
    EXPECT_TRUE(bot->neutral);
    EXPECT_FALSE(bot->isSwampState || bot->deepHill || bot->deepHilluseWater);
    // The huge drag pins the rig in place while it settles; the normal values are back within 2.6
    // s.
    EXPECT_EQ(body->drag, 20000);
    EXPECT_EQ(body->angularDrag, 20000);
    EXPECT_EQ(body->velocity(), Vector3::zero);
    EXPECT_EQ(car->transform()->position(), Vector3(0, 5, 0));
    Seconds(2.6f);
    EXPECT_EQ(body->drag, 0);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.05f);
}

TEST_F(BotControllerTest, NeutralHoldsTheMotorUntilTheCountdownEnds) {
    MakeBot({0, 5, 0});
    ai->states = {Curve::Constant(0, 1, 1)};
    bot->StartGame();
    ai->hardness = 1;
    Seconds(1);
    // The driver asks for full power by now, but in neutral the torque curve is read at 0, where
    // it gives 0.2: 1000 per wheel.
    for (WheelCollider* w : bot->wheels) EXPECT_FLOAT_EQ(w->motorTorque, 5000 * 0.2f);
    bot->NeutralOff();
    Steps(1);
    // One step is enough because the driver's power was already smoothed up to 1 during neutral.
    for (WheelCollider* w : bot->wheels) EXPECT_GT(w->motorTorque, 5000 * 0.95f);
}

// The driver can set `init` on a rig Init never set up: the step logs the state, it does not crash.
TEST_F(BotControllerTest, InitSetWithoutAnInitialisedRigLogsInsteadOfDriving) {
    car = GameObject::Create("BareBot");
    bot = car->AddComponent<BotController>();
    Log::Clear();
    bot->init = true;
    Steps(3);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "BotController-FixedUpdate-init is set but the rig has no wheels or rigid body"));
    EXPECT_EQ(Log::ErrorCount(), 1) << "once, not every step";
    EXPECT_FALSE(bot->init);
}

}  // namespace
