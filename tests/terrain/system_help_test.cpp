/*
 * Tests the throttle hint, first by setting its fields directly and then through trigger zones
 * that a car drives into. A wanted band is compared with the band of the current power; a mismatch
 * that lasts shows an indicator and a message, and a match that lasts hides them. Shown turns the
 * five objects into a short string, so each check covers what must stay hidden as well.
 */
#include "vehicle/system_help.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "terrain/help_system_trigger.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The hint display with its three indicators and two messages, as on the race screen.
class SystemHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        GameObject* hud = GameObject::Create("Help");
        help = hud->AddComponent<SystemHelp>();
        help->lowSignalObj = Child("Low");
        help->mediumSignalObj = Child("Medium");
        help->highSignalObj = Child("High");
        help->messageSlow = Child("Slow");
        help->messageHurry = Child("Hurry");
        // The first frame runs the start-up that hides all five objects, so they must be assigned
        // before it.
        Frame();
    }
    GameObject* Child(const char* name) { return GameObject::Create(name, help->transform()); }
    void Frame() { world.Frame(kFrame); }
    void Seconds(float s) {
        // Rounds to whole frames: 1.9 s is 114 frames and 0.15 s is 9.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) Frame();
    }
    // Which of low, medium, high, slow, hurry are shown, as "LMHSU" with '-' for hidden.
    std::string Shown() const {
        std::string s;
        s += help->lowSignalObj->activeSelf() ? 'L' : '-';
        s += help->mediumSignalObj->activeSelf() ? 'M' : '-';
        s += help->highSignalObj->activeSelf() ? 'H' : '-';
        s += help->messageSlow->activeSelf() ? 'S' : '-';
        s += help->messageHurry->activeSelf() ? 'U' : '-';
        return s;
    }
    // Does by hand what a hint zone does: switches the hint on and names the wanted band. A band
    // outside 1 to 3 passes three false flags, which clears the ID.
    void Want(int band) {
        help->init = true;
        help->SetAlarmID(band == 1, band == 2, band == 3);
    }

    World world;
    SystemHelp* help = nullptr;
};

// The lower edge belongs to the upper band: 0.149 is still band 0, while 0.15 is band 1. BandOf is
// static, so no world is needed.
TEST(SystemHelpBands, SplitThePowerAtTheirEdges) {
    const std::pair<float, int> cases[] = {{0, 0},    {0.149f, 0}, {0.15f, 1}, {0.429f, 1},
                                           {0.43f, 2}, {0.739f, 2}, {0.74f, 3}, {1, 3}};
    for (const auto& [power, band] : cases) EXPECT_EQ(SystemHelp::BandOf(power), band) << power;
}

TEST_F(SystemHelpTest, StartHidesEverything) {
    EXPECT_EQ(SystemHelp::Instance, help);
    EXPECT_EQ(Shown(), "-----");
    EXPECT_FALSE(help->init);
}

TEST_F(SystemHelpTest, TooLittleThrottleForTwoSecondsShowsHurryAndTheWantedBand) {
    Want(3);
    // Power 0.5 falls in band 2, one below the wanted 3, so the driver is told to hurry.
    help->power = 0.5f;
    Seconds(1.9f);
    EXPECT_EQ(Shown(), "-----");
    // Brings the total to 2.05 s, just past the two-second wait.
    Seconds(0.15f);
    EXPECT_EQ(help->currentID, 2);
    EXPECT_EQ(Shown(), "--H-U");
}

TEST_F(SystemHelpTest, TooMuchThrottleShowsSlow) {
    Want(1);
    // Power 0.9 is band 3, above the wanted 1. The indicator still shows the wanted band, low, and
    // not the current one.
    help->power = 0.9f;
    Seconds(2.05f);
    EXPECT_EQ(Shown(), "L--S-");
}

TEST_F(SystemHelpTest, BackInTheBandTheHintGoesWithinASecond) {
    Want(3);
    help->power = 0.2f;
    Seconds(2.5f);
    ASSERT_EQ(Shown(), "--H-U");
    // Power 0.8 is back in band 3. The hint must survive 0.9 s of this and be gone at 1.05 s, so a
    // brief return to the band does not make it flicker.
    help->power = 0.8f;
    Seconds(0.9f);
    EXPECT_EQ(Shown(), "--H-U");
    Seconds(0.15f);
    EXPECT_EQ(Shown(), "-----");
}

TEST_F(SystemHelpTest, SignalAndAlarmOperations) {
    help->SetAlarmSignal(2);
    EXPECT_EQ(Shown(), "-M---");
    // A number with no indicator of its own hides all three.
    help->SetAlarmSignal(7);
    EXPECT_EQ(Shown(), "-----");
    help->ShowMessage(true, true);
    EXPECT_EQ(Shown(), "---SU");
    // With both low and medium set, the higher one wins and the ID becomes 2.
    help->SetAlarmID(true, true, false);
    EXPECT_EQ(help->ID, 2);
    help->SetAlarmID(false, false, false);
    EXPECT_EQ(help->ID, 0);
}

// Hint zones on a small physics world: the player's car is a kinematic box moved by hand.
class HintZoneTest : public SystemHelpTest {
protected:
    void SetUp() override {
        // The base set-up must come first: it resets the statics and creates the help display that
        // the zones act on.
        SystemHelpTest::SetUp();
        world.AddSystem(&physics);
        car = GameObject::Create("Car");
        car->tag = "Player";
        car->AddComponent<Rigidbody>()->isKinematic = true;
        car->AddComponent<BoxCollider>()->size = Vector3(4, 1.5f, 2);
        // The car is 4 long, so it spans -22 to -18 here, well clear of a zone that reaches from
        // -5 to 5.
        car->transform()->SetPosition(Vector3(-20, 1, 0));
    }
    HelpSystemTrigger* Zone(int id) {
        GameObject* zone = GameObject::Create("Zone");
        auto* box = zone->AddComponent<BoxCollider>();
        box->size = Vector3(10, 4, 4);
        box->isTrigger = true;
        zone->transform()->SetPosition(Vector3(0, 1, 0));
        auto* trigger = zone->AddComponent<HelpSystemTrigger>();
        trigger->ID = id;
        return trigger;
    }
    // Places the car directly, without sweeping through what lies between. The two frames give
    // physics time to notice the new overlap and the hint time to react.
    void MoveCar(float x) {
        car->transform()->SetPosition(Vector3(x, 1, 0));
        Frame();
        Frame();
    }

    // Built from the world inherited from the base fixture, which is complete before this member
    // is constructed.
    PhysicsWorld physics{world};
    GameObject* car = nullptr;
};

TEST_F(HintZoneTest, EnteringSetsTheBandAndLeavingClearsIt) {
    Zone(2);
    MoveCar(0);
    EXPECT_TRUE(help->init);
    EXPECT_EQ(help->ID, 2);
    help->power = 0;
    Seconds(2.1f);
    EXPECT_EQ(Shown(), "-M--U");

    // At 20 the car has left the zone. The hint must vanish within these two frames, not after the
    // one-second wait that applies inside a zone.
    MoveCar(20);
    EXPECT_FALSE(help->init);
    EXPECT_EQ(help->ID, 0);
    EXPECT_EQ(Shown(), "-----");
}

TEST_F(HintZoneTest, AZoneWithoutABandOnlySwitchesTheHintOn) {
    Zone(0);
    // Band 1 is set beforehand to show that a zone with ID 0 leaves the wanted band alone.
    help->SetAlarmID(true, false, false);
    MoveCar(0);
    EXPECT_TRUE(help->init);
    EXPECT_EQ(help->ID, 1);
}

TEST_F(HintZoneTest, OtherBodiesDoNotStartTheHint) {
    // The same car on the same path, so the tag is the one thing that can keep zone 3 from setting
    // its band.
    car->tag = "Bot";
    Zone(3);
    MoveCar(0);
    EXPECT_EQ(help->ID, 0);
}

}  // namespace
