/*
 * Drives the gearbox through shifts and frames and checks the gear, the revs, the speed limit, the
 * needle and the push on the car. The tests set the gear and the revs directly or press plus and
 * minus, then run frames, in which the gearbox passes its revs and limit on to the vehicle. Two
 * values matter throughout: grow is the target of the revs, and power follows it over several
 * frames. Pushes are counted from the log, so reading them uses them up.
 */
#include "vehicle/accelerator_gear.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "vehicle/accelerator.h"
#include "vehicle/player_controller.h"
#include "vehicle/system_help.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The gearbox on a small interface (two buttons, the gear text, a needle and its shadow) wired to a
// floating vehicle whose pulse pushes at full strength for its whole second, beside the finger
// throttle that shares the race screen. The pulse strength is 0.1 at no revs and 0.5 at full revs.
class AcceleratorGearTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the physics system a pulse would never become the body velocity that two tests
        // read.
        world.AddSystem(&physics);
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();

        GameObject* car = GameObject::Create("Car");
        body = car->AddComponent<Rigidbody>();
        body->mass = 1500;
        body->useGravity = false;
        vehicle = car->AddComponent<PlayerController>();
        vehicle->rb = body;
        vehicle->pulseCurve = Curve::Constant(0, 1, 1);

        GameObject* hud = GameObject::Create("Hud");
        // No pointer to the help display is set on the gearbox here, though the first test expects
        // the gearbox's revs to arrive in it.
        help = hud->AddComponent<SystemHelp>();
        finger = hud->AddComponent<Accelerator>();
        finger->playerController = vehicle;
        gearbox = hud->AddComponent<AcceleratorGear>();
        gearbox->playerController = vehicle;
        gearbox->buttonPlus = GameObject::Create("Plus", hud->transform())->AddComponent<Button>();
        gearbox->buttonMinus = GameObject::Create("Minus", hud->transform())->AddComponent<Button>();
        gearbox->textGear = GameObject::Create("Gear", hud->transform())->AddComponent<Text>();
        gearbox->textGear->SetText("N");
        gearbox->arrow = GameObject::Create("Arrow", hud->transform())->transform();
        gearbox->arrowShadow = GameObject::Create("ArrowShadow", hud->transform())->transform();
        gearbox->curveGear = Curve::Linear(0, 0.1f, 1, 0.5f);
        Frame();
        // Drops the lines logged during set-up, so the first Pulses() in a test sees only that
        // test's own.
        Log::TakeLines();
    }
    void TearDown() override { Statics::ResetAll(); }

    void Frame() { world.Frame(kFrame); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one when the
        // division lands just under an integer. 0.2 s gives 12 frames.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) Frame();
    }
    // Revs held where they are: the target equals the revs.
    void Revs(float revs) { gearbox->power = gearbox->grow = revs; }
    // The pushes the gearbox asked for since the last call, as its diagnostic lines give them.
    static std::vector<float> Pulses() {
        // Taking the lines empties the log, so a second call straight after returns nothing, and
        // lines without the prefix are lost too. The prefix has to match the gearbox's own log
        // text.
        std::vector<float> pulses;
        const std::string prefix = "PULSE = ";
        for (const LogLine& line : Log::TakeLines())
            if (line.text.rfind(prefix, 0) == 0) pulses.push_back(std::stof(line.text.substr(prefix.size())));
        return pulses;
    }
    std::string GearShown() const { return gearbox->textGear->text; }

    World world;
    // Built from world, so it must stay declared below it: members are initialised in declaration
    // order.
    PhysicsWorld physics{world};
    Rigidbody* body = nullptr;
    PlayerController* vehicle = nullptr;
    SystemHelp* help = nullptr;
    Accelerator* finger = nullptr;
    AcceleratorGear* gearbox = nullptr;
};

TEST_F(AcceleratorGearTest, FourSecondsAfterTheStartTheGearboxShiftsIntoFirstAndRevsUp) {
    gearbox->gear = 3;  // where the last drag race ended
    gearbox->StartGame();
    EXPECT_EQ(gearbox->gear, 0);
    EXPECT_EQ(GearShown(), "N");
    Frame();
    // The shift table further down gives neutral a limit of 0, but after a start 10 holds until
    // the first shift.
    EXPECT_FLOAT_EQ(vehicle->maxSpeed, 10) << "the start's limit, whatever neutral's";

    // With the frame above this makes 235 frames, about 3.92 s, just short of the shift; the 12
    // frames further down bring it to 4.12 s.
    Seconds(3.9f);
    EXPECT_EQ(gearbox->gear, 0);
    EXPECT_EQ(gearbox->grow, 0) << "no revs before the first shift";
    EXPECT_TRUE(Pulses().empty());

    Seconds(0.2f);
    EXPECT_EQ(gearbox->gear, 1);
    EXPECT_EQ(GearShown(), "1");
    EXPECT_TRUE(gearbox->gate);
    EXPECT_FLOAT_EQ(vehicle->maxSpeed, 5);
    // The Pulses() call before the shift emptied the log, so this one push belongs to the
    // automatic shift.
    ASSERT_EQ(Pulses().size(), 1u);

    // No pause after the automatic shift: the revs climb at 0.33 a second from the next frame.
    const float grow = gearbox->grow;
    Seconds(1);
    EXPECT_NEAR(gearbox->grow - grow, 0.33f, 0.01f);
    EXPECT_GT(gearbox->power, 0);
    EXPECT_FLOAT_EQ(vehicle->power, gearbox->power) << "in gear the vehicle gets the revs";
    EXPECT_FLOAT_EQ(help->power, gearbox->power);
    EXPECT_GT(body->velocity().x, 0) << "the first shift pushes the car";
}

TEST_F(AcceleratorGearTest, EachGearHasItsSpeedLimitAndItsNumberOnTheDisplay) {
    // The rows run in order on one gearbox, so each starts in the gear the row before left. The
    // limit is 5 times the gear: gear 4 gives 20, neutral 0.
    struct Shift {
        bool up;
        int gear;
        const char* shown;
        float limit;
    };
    const Shift shifts[] = {
        {true, 1, "1", 5},   {true, 2, "2", 10},  {true, 3, "3", 15},   {true, 4, "4", 20},
        {true, 5, "5", 25},  {true, 6, "6", 30},  {true, 6, "6", 30},   // plus in top gear changes nothing
        {false, 5, "5", 25}, {false, 4, "4", 20}, {false, 3, "3", 15},  {false, 2, "2", 10},
        {false, 1, "1", 5},  {false, 0, "N", 0},  {false, 0, "N", 0},   // minus in neutral keeps neutral
    };
    gearbox->StartGame();
    for (const Shift& s : shifts) {
        SCOPED_TRACE(s.shown);
        if (s.up) gearbox->buttonPlus->Click();
        else gearbox->buttonMinus->Click();
        // The frame carries the limit to the vehicle. All fourteen presses take under a quarter of
        // a second, so the automatic shift at four seconds cannot get in between.
        Frame();
        EXPECT_EQ(gearbox->gear, s.gear);
        EXPECT_EQ(GearShown(), s.shown);
        EXPECT_FLOAT_EQ(gearbox->maxLimitSpeed, s.limit);
        EXPECT_FLOAT_EQ(vehicle->maxSpeed, s.limit) << "the gearbox has the last word over the finger throttle";
    }
}

TEST_F(AcceleratorGearTest, PlusInTopGearGivesNoPulse) {
    gearbox->StartGame();
    // Written straight to the field, so no shift takes place on the way and no pulse is logged
    // before the press under test.
    gearbox->gear = 6;
    Revs(0.7f);
    gearbox->ButtonPlus();
    EXPECT_TRUE(Pulses().empty());
    EXPECT_EQ(gearbox->gear, 6);
    EXPECT_FLOAT_EQ(gearbox->grow, 0.7f) << "the revs do not drop either";
}

TEST_F(AcceleratorGearTest, MinusInNeutralHandsTheRevsBackToTheCarWhichThenFadeByThreeAndAHalfPercent) {
    gearbox->StartGame();
    Revs(0.8f);
    Frame();
    EXPECT_EQ(gearbox->powerByCar, 0);
    gearbox->ButtonMinus();
    EXPECT_FLOAT_EQ(gearbox->powerByCar, 0.8f);
    Frame();
    // The fade is per frame, not per second: 0.8 becomes 0.772 after one frame and about 0.745
    // after two.
    EXPECT_NEAR(gearbox->powerByCar, 0.8f * 0.965f, 1e-5f);
    // In neutral the vehicle gets powerByCar; in gear, as the first test shows, it gets the revs.
    EXPECT_FLOAT_EQ(vehicle->power, gearbox->powerByCar);
    Frame();
    EXPECT_NEAR(gearbox->powerByCar, 0.8f * 0.965f * 0.965f, 1e-5f);
}

TEST_F(AcceleratorGearTest, UpShiftDropsTheRevsAndAfterAQuarterSecondTheyRiseAgain) {
    gearbox->StartGame();
    gearbox->gear = 2;
    // The first test finds gate set after the automatic shift; setting it by hand gives that state
    // without the four-second wait.
    gearbox->gate = true;
    Revs(0.9f);
    gearbox->ButtonPlus();
    EXPECT_EQ(gearbox->grow, 0);
    EXPECT_FALSE(gearbox->gateWait);
    // Twelve frames stay inside the quarter-second pause, which is 15 frames long; the next twelve
    // go past it.
    Seconds(0.2f);
    EXPECT_EQ(gearbox->grow, 0) << "still in the pause after the shift";
    EXPECT_LT(gearbox->power, 0.9f) << "the revs fall toward the dropped target";
    Seconds(0.2f);
    EXPECT_TRUE(gearbox->gateWait);
    EXPECT_GT(gearbox->grow, 0);
}

TEST_F(AcceleratorGearTest, DownShiftMakesTheRevsJump) {
    gearbox->StartGame();
    gearbox->gear = 4;
    gearbox->gate = true;
    Revs(0.5f);
    gearbox->ButtonMinus();
    EXPECT_EQ(gearbox->grow, 1) << "0.5 + 0.8, clamped";
    EXPECT_FALSE(gearbox->gateWait);
    EXPECT_EQ(gearbox->gear, 3);
    EXPECT_TRUE(Pulses().empty()) << "only an up-shift pushes";
}

TEST_F(AcceleratorGearTest, ThePulseFollowsTheRevsAtTheMomentOfTheShift) {
    gearbox->StartGame();
    gearbox->gate = true;
    Revs(1);
    gearbox->ButtonPlus();
    Frame();
    // The shift has set the target to zero, but power has only begun to fall. The second pulse
    // must follow power: at 0.9 it would be 0.46, while the target would give 0.1.
    const float fallingRevs = gearbox->power;
    EXPECT_LT(fallingRevs, 1);
    gearbox->ButtonPlus();
    const std::vector<float> pulses = Pulses();
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_NEAR(pulses[0], 0.5f, 1e-4f) << "full revs";
    EXPECT_NEAR(pulses[1], 0.1f + 0.4f * fallingRevs, 1e-4f) << "right after another shift";

    // The first pulse has already had a frame to act, so the gain is measured from here and not
    // from rest.
    const float before = body->velocity().x;
    Seconds(0.5f);
    EXPECT_GT(body->velocity().x, before + 1) << "the vehicle is pushed forward";
}

// The angle is 50 - 100 * revs, so 0.25 gives 25 and half revs stand the needle upright at 0.
struct NeedleCase {
    float revs;
    float angle;
};

TEST_F(AcceleratorGearTest, TheNeedleSweepsFromFiftyToMinusFiftyDegreesWithTheRevs) {
    const NeedleCase cases[] = {{0, 50}, {0.25f, 25}, {0.5f, 0}, {1, -50}};
    for (const NeedleCase& c : cases) {
        SCOPED_TRACE(c.revs);
        // Target and revs are equal, so one frame is enough to show the angle with no smoothing in
        // the way.
        Revs(c.revs);
        Frame();
        EXPECT_NEAR(gearbox->rotate, c.angle, 1e-3f);
        const Quaternion expected = Quaternion::Euler(0, 0, c.angle);
        for (Transform* needle : {gearbox->arrow, gearbox->arrowShadow})
            EXPECT_NEAR(Quaternion::Angle(needle->localRotation(), expected), 0, 0.05f);
    }
}

TEST_F(AcceleratorGearTest, StopGameDropsTheRevTarget) {
    gearbox->StartGame();
    Revs(0.6f);
    gearbox->StopGame();
    EXPECT_FALSE(gearbox->isPlayingGame);
    EXPECT_EQ(gearbox->grow, 0);
    // Only the target drops at once; the revs need frames to follow. Two seconds also end before
    // the automatic shift would come.
    Seconds(2);
    EXPECT_LT(gearbox->power, 0.05f);
}

}  // namespace
