/*
 * Checks how the mud floor's timer, depth and growth change over simulated time. The fixture gives
 * the system simple straight curves, so expected values can be worked out by hand, and Throttle
 * components stand in for vehicles by calling MoveUp in each frame. Time passes in steps of 1/60
 * second through Seconds.
 */
#include "vehicle/level_deep_system.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {

// Calls MoveUp every frame, as a vehicle's throttle does.
class Throttle : public Component {
public:
    // Update uses this without a null check, so it must be set before the next frame, as
    // AddThrottle does.
    LevelDeepSystem* floorSystem = nullptr;
    float power = 0;
    void Update() override { floorSystem->MoveUp(power); }
};

class LevelDeepSystemTest : public ::testing::Test {
protected:
    LevelDeepSystemTest() {
        Log::SetEcho(false);
        floor = GameObject::Create("Floor");
        floor->transform()->SetLocalPosition({5, 0, 7});
        system = GameObject::Create("MudFloor")->AddComponent<LevelDeepSystem>();
        system->floor = floor;
        // Rises from 0 to 0.4, so full throttle on deep ground yields 0.4 per second before the
        // steady loss of 0.15.
        system->wormCurve = Curve::Linear(0, 0, 1, 0.4f);
        system->deepCurve = Curve::Linear(0, 1, 1, 0);
        system->floorChangeCurve = Curve::Linear(0, 0, 1, 1);
    }
    ~LevelDeepSystemTest() override { Statics::ResetAll(); }

    void AddThrottle(float power) {
        auto* t = GameObject::Create("Throttle")->AddComponent<Throttle>();
        t->floorSystem = system;
        t->power = power;
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame: 1.8 s gives 108 frames even if the float product
        // falls just short.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.Frame(1.0f / 60);
    }

    World world;
    GameObject* floor = nullptr;
    LevelDeepSystem* system = nullptr;
};

TEST_F(LevelDeepSystemTest, TimerRateDependsOnThrottlesAndDeepGround) {
    struct Case {
        int vehicles;
        bool onDeep;
        float power;
        float ratePerSecond;
    };
    for (Case c : {Case{1, false, 0, 0.01f}, Case{1, false, 1, 0.01f}, Case{2, false, 0, 0.17f},
                   Case{1, true, 1, 0.4f - 0.15f}, Case{1, true, 0, -0.15f}}) {
        for (int i = 0; i < c.vehicles; ++i) AddThrottle(c.power);
        system->activate = c.onDeep;
        Seconds(0.1f);
        // Starting from the middle leaves room both ways: over one second the cases end between
        // 0.35 and 0.75.
        system->powerCalculateTimer = 0.5f;
        Seconds(1);
        EXPECT_NEAR(system->powerCalculateTimer - 0.5f, c.ratePerSecond, 2e-3f)
            << c.vehicles << " vehicles, deep " << c.onDeep << ", power " << c.power;
        // Removed at once, because the rate depends on how many throttles call in a frame and
        // leftovers would count in the next case.
        for (Throttle* t : world.FindObjectsOfType<Throttle>()) GameObject::DestroyImmediate(t->gameObject());
    }
}

TEST_F(LevelDeepSystemTest, ResetDeepRaisesTheFloorToItsShallowEnd) {
    system->SetRapidGrowth(false);
    // Four seconds outlast the growth, which one set-up finishes between 3 and 3.5 s, so the lower
    // limit has settled at -6.
    Seconds(4);
    EXPECT_NEAR(system->minimumPositionFloor, -6, 1e-4f);
    EXPECT_NEAR(floor->transform()->localPosition().y, Mathf::Lerp(-6, -2.3f, system->lerpDeep), 1e-4f);
    system->ResetDeep();
    world.Frame(1.0f / 60);
    // The tolerance allows for the frame run since the reset, in which the timer has already moved
    // on a little.
    EXPECT_NEAR(system->lerpDeep, 1, 0.01f);
    EXPECT_NEAR(floor->transform()->localPosition().y, -2.3f, 0.05f);
    EXPECT_EQ(floor->transform()->localPosition().x, 5);
    EXPECT_EQ(floor->transform()->localPosition().z, 7);
}

TEST_F(LevelDeepSystemTest, TwoSetUpsInOneFrameRunTheFloorLimitTwiceAsFast) {
    struct Case {
        int calls;
        float seconds;
        bool done;
    };
    // One call finishes between 3 and 3.5 s, two calls between 1.5 and 1.8 s, because both
    // routines advance the same timer.
    for (Case c : {Case{1, 3.0f, false}, Case{1, 3.5f, true}, Case{2, 1.5f, false}, Case{2, 1.8f, true}}) {
        for (int i = 0; i < c.calls; ++i) system->SetRapidGrowth(false);
        Seconds(c.seconds);
        EXPECT_EQ(system->growAnimationTimer >= 1, c.done) << c.calls << " calls, " << c.seconds << " s";
        // A routine still running, as after the 3.0 s case, would otherwise speed up the next one.
        system->StopAllRoutines();
    }
}

}  // namespace
