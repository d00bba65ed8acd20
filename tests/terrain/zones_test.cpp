/*
 * Drives a hand-carried car through box trigger zones and checks what each zone writes into the
 * PlayerController, or, for the twist zone, into its own state. The fixture parks the car at x =
 * -10; a test creates a zone at the default position, then MoveTo(0) enters it and MoveTo(-10)
 * leaves it. Trigger events come out of world.Frame, so expectations are read only after MoveTo
 * has run its frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "terrain/deep_hill.h"
#include "terrain/stop_asphalt.h"
#include "terrain/swamp.h"
#include "terrain/twist_zone.h"
#include "vehicle/player_controller.h"

namespace {

// A bare player vehicle (controller on the root, a "Player" collider below it)
// carried through a trigger zone by hand.
class ZoneTest : public ::testing::Test {
protected:
    ZoneTest() {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        car = GameObject::Create("Car");
        car->transform()->SetPosition({-10, 0, 0});
        body = car->AddComponent<Rigidbody>();
        body->useGravity = false;
        GameObject* hull = GameObject::Create("Hull", car->transform());
        hull->tag = "Player";
        hull->AddComponent<BoxCollider>();
        pc = car->AddComponent<PlayerController>();
    }
    // Resets static state so that it does not leak into the next test.
    ~ZoneTest() override { Statics::ResetAll(); }

    template <class T>
    T* Zone() {
        GameObject* go = GameObject::Create("Zone");
        go->AddComponent<BoxCollider>()->isTrigger = true;
        return go->AddComponent<T>();
    }
    // A frame lasts one fixed step, so the three frames give physics time to apply the move and
    // report the enter or exit.
    void MoveTo(float x) {
        body->MovePosition({x, 0, 0});
        for (int i = 0; i < 3; ++i) world.Frame(Time::fixedDeltaTime);
    }

    World world;
    // Must stay below world: members are built in declaration order and this one takes world in
    // its initializer.
    PhysicsWorld physics{world};
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    PlayerController* pc = nullptr;
};

TEST_F(ZoneTest, DeepHillHandsItsOwnWaterLevelOnlyWhenCustom) {
    struct Case {
        bool custom;
        float expected;
    };
    // Without the custom flag the hill's -1.2 is ignored and the controller holds -2.5.
    for (Case c : {Case{false, -2.5f}, Case{true, -1.2f}}) {
        auto* hill = Zone<DeepHill>();
        hill->useWater = true;
        hill->customWaterLevel = c.custom;
        hill->waterLevel = -1.2f;
        MoveTo(0);
        EXPECT_TRUE(pc->deepHill);
        EXPECT_TRUE(pc->deepHilluseWater);
        EXPECT_FLOAT_EQ(pc->waterLevel, c.expected);
        MoveTo(-10);
        EXPECT_FALSE(pc->deepHill);
        EXPECT_FALSE(pc->deepHilluseWater);
        // Removes this case's hill; otherwise it would still overlap the next one at the same
        // spot.
        GameObject::DestroyImmediate(hill->gameObject());
    }
}

TEST_F(ZoneTest, SwampTellsTheVehicleOnEnterAndExit) {
    Zone<Swamp>();
    MoveTo(0);
    EXPECT_TRUE(pc->isSwampState);
    MoveTo(-10);
    EXPECT_FALSE(pc->isSwampState);
}

TEST_F(ZoneTest, TwistZoneRollsOnlyOnce) {
    auto* twist = Zone<TwistZone>();
    twist->forceRotate = Curve::Constant(0, 1, 1);
    world.Frame(Time::fixedDeltaTime);
    body->SetVelocity({20, 0, 0});
    MoveTo(0);
    EXPECT_FALSE(twist->active);
    EXPECT_EQ(twist->rb, body);
    for (int i = 0; i < 150; ++i) world.Frame(Time::fixedDeltaTime);
    EXPECT_GE(twist->timeRotate, 2);
    // Leaves and enters again. A restarted roll would count timeRotate from the beginning, and the
    // few frames here could not bring it back to 2.
    MoveTo(-10);
    MoveTo(0);
    world.Frame(Time::fixedDeltaTime);
    EXPECT_GE(twist->timeRotate, 2) << "a second entry starts no new roll";
}

TEST_F(ZoneTest, StopAsphaltEndsAsphaltMode) {
    Zone<StopAsphalt>();
    struct Case {
        bool asphalt;
    };
    // The second case enters with the mode already off, which tells switching off apart from
    // toggling.
    for (Case c : {Case{true}, Case{false}}) {
        pc->SetAsphaltLevelParameter(c.asphalt);
        MoveTo(0);
        EXPECT_FALSE(pc->levelIsAsphalt);
        MoveTo(-10);
    }
}

}  // namespace
