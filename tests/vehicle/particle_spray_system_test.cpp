/*
 * Checks when wheel splash effects start and stop, and how fast and how opaque they are. The
 * fixture wires a full set of effects to four wheels. The tests then set the height of the visuals
 * and the spin of the colliders, and call the spray directly with a water level and a mud flag.
 * One call serves one axle, so a full pass over the car takes two.
 */
#include "vehicle/particle_spray_system.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"

namespace {

// Four wheels with every splash effect; the wheels spin freely (no physics world) when driven.
class ParticleSprayTest : public ::testing::Test {
protected:
    ParticleSprayTest() {
        Log::SetEcho(false);
        GameObject* rig = GameObject::Create("Rig");
        // The spray is added before its effects exist. That works because its start-up, which sets
        // the splash rates, waits for the frame at the end of this constructor.
        spray = rig->AddComponent<ParticleSpraySystem>();
        for (int i = 0; i < 4; ++i) {
            GameObject* wheel = GameObject::Create("Wheel" + std::to_string(i), rig->transform());
            wheels[i] = wheel->AddComponent<WheelCollider>();
            wheelsObj[i] = GameObject::Create("Visual", wheel->transform());
            spray->waterSplash[i] = Effect("Big");
            spray->waterSplashChild[i] = Effect("Child");
            spray->waterSplashSmall[i] = Effect("Small");
            spray->dirtSplash[i] = Effect("Dirt");
            spray->mudSplash[i] = Effect("Mud");
        }
        spray->colorSprayForward = Effect("Forward");
        spray->colorSprayRear = Effect("Rear");
        spray->colorSprayBack = Effect("Back");
        world.Frame(1.0f / 60);
    }
    ~ParticleSprayTest() override { Statics::ResetAll(); }

    ParticleSystem* Effect(const std::string& name) {
        auto* effect = GameObject::Create(name)->AddComponent<ParticleSystem>();
        effect->playOnAwake = false;
        // Stopped at once, so that isPlaying is false until the spray starts the effect.
        effect->Stop();
        return effect;
    }
    void Spin(float motorTorque) {
        for (WheelCollider* wheel : wheels) {
            wheel->motorTorque = motorTorque;
            // The step is made by hand because no physics world is there to make it. Without it
            // the torque would not turn the wheel.
            wheel->Simulate(0.02f);
        }
    }
    void PlaceWheels(float y) {
        // The visuals are moved, not the colliders above them: the height the tests vary is that
        // of the objects in wheelsObj.
        for (GameObject* visual : wheelsObj) visual->transform()->SetPosition({0, y, 0});
    }
    // Both axles once.
    void Splash(float waterLevel, bool mud = false) {
        spray->SplashChange(wheels, wheelsObj, waterLevel, mud);
        spray->SplashChange(wheels, wheelsObj, waterLevel, mud);
    }

    World world;
    ParticleSpraySystem* spray = nullptr;
    std::array<WheelCollider*, 4> wheels{};
    std::array<GameObject*, 4> wheelsObj{};
};

TEST_F(ParticleSprayTest, StartSetsTheSplashRates) {
    EXPECT_FLOAT_EQ(spray->waterSplash[2]->rateOverTime, 70);
    EXPECT_FLOAT_EQ(spray->waterSplashChild[2]->rateOverTime, 100);
    EXPECT_FLOAT_EQ(spray->waterSplashSmall[2]->rateOverTime, 70);
}

// One water level and wheel height with the expected result. In both water depths tested the limit
// lies 0.7 above the level: -0.6 gives 0.1 and -2.5 gives -1.8.
struct Water {
    float level;
    float wheelY;
    bool turning;
    bool splash;
};

class ParticleSprayThresholds : public ParticleSprayTest, public ::testing::WithParamInterface<Water> {};

TEST_P(ParticleSprayThresholds, SplashesOnlyWhenTheWheelIsLowEnoughAndTurning) {
    PlaceWheels(GetParam().wheelY);
    Spin(GetParam().turning ? 50.0f : 0.0f);
    Splash(GetParam().level);
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(spray->splashActive[w], GetParam().splash) << "wheel " << w;
        EXPECT_EQ(spray->waterSplash[w]->isPlaying(), GetParam().splash);
        EXPECT_EQ(spray->waterSplashSmall[w]->isPlaying(), GetParam().splash);
        // Mud needs the flag, which Splash leaves false here, so it stays off even where water
        // splashes.
        EXPECT_FALSE(spray->mudSplash[w]->isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ParticleSprayThresholds,
                         ::testing::Values(Water{-0.6f, 0.15f, true, false},   // ordinary ground: below 0.1 only
                                           Water{-0.6f, 0.05f, true, true},
                                           Water{-0.6f, 0.05f, false, false},  // standing still in water
                                           Water{-2.5f, -1.75f, true, false},  // deep water: below -1.8 only
                                           Water{-2.5f, -1.85f, true, true}));

TEST_F(ParticleSprayTest, AxlesAlternateRearFirst) {
    PlaceWheels(0);
    Spin(50);
    spray->SplashChange(wheels, wheelsObj, -0.6f, false);
    // Wheels 2 and 3 are the rear axle. The first call switches them on and leaves the front pair
    // as it was, which is why a single call is not enough to judge the whole car.
    EXPECT_EQ(spray->splashActive, (std::array<bool, 4>{false, false, true, true}));
    spray->SplashChange(wheels, wheelsObj, -0.6f, false);
    EXPECT_EQ(spray->splashActive, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(ParticleSprayTest, SwampAddsMudAndLeavingStopsEverything) {
    PlaceWheels(0);
    Spin(50);
    Splash(-0.6f, true);
    EXPECT_TRUE(spray->mudSplash[0]->isPlaying());
    EXPECT_EQ(spray->colorSprayRear->particleCount(), 3);
    EXPECT_EQ(spray->colorSprayBack->particleCount(), 1);
    EXPECT_EQ(spray->colorSprayForward->particleCount(), 3);

    // The wheels are not stepped again and keep their spin, so height alone ends the splash: 1 is
    // above the 0.1 limit for this level. The mud flag is still true, and yet the mud has to stop
    // too.
    PlaceWheels(1);
    Splash(-0.6f, true);
    for (int w = 0; w < 4; ++w) {
        EXPECT_FALSE(spray->splashActive[w]);
        EXPECT_FALSE(spray->mudSplash[w]->isPlaying());
        EXPECT_FALSE(spray->waterSplash[w]->isPlaying());
    }
}

TEST_F(ParticleSprayTest, StartSpeedsFollowTheWheelsRpmUpToTheirCaps) {
    PlaceWheels(0);
    // Four seconds of strong torque in steps of 0.02, enough to take the start speeds to their
    // caps of 10 and 30. The assertion on rpm below stops the test if the wheels stay too slow to
    // show a cap.
    for (int i = 0; i < 200; ++i) Spin(2000);
    ASSERT_GT(wheels[3]->rpm(), 100);
    Splash(-0.6f);
    EXPECT_FLOAT_EQ(spray->waterSplash[3]->startSpeed, 10);
    EXPECT_FLOAT_EQ(spray->dirtSplash[3]->startSpeed, 10);
    EXPECT_FLOAT_EQ(spray->colorSprayRear->startSpeed, 30);
}

TEST_F(ParticleSprayTest, SmokeOpacityFollowsThePowerInTheSmokesOwnColour) {
    ParticleSystem* smokeL = Effect("SmokeL");
    ParticleSystem* smokeR = Effect("SmokeR");
    // Only the left smoke is given a colour, and the right one is expected to show its blue of
    // 0.35. The alpha of 0.5 is replaced by the power: 0.15 at zero, so the smoke stays faintly
    // visible, and 1 at full.
    smokeL->startColor = Color(0.3f, 0.3f, 0.35f, 0.5f);
    spray->SetSmokeFireSprays(nullptr, nullptr, smokeL, smokeR);
    spray->PlaySmokeEffect(0);
    EXPECT_FLOAT_EQ(smokeR->startColor.a, 0.15f);
    EXPECT_FLOAT_EQ(smokeR->startColor.b, 0.35f);
    spray->PlaySmokeEffect(1);
    EXPECT_FLOAT_EQ(smokeL->startColor.a, 1);
    spray->PlayFireEffect();  // no fire on this body: nothing to play, nothing breaks
}

}  // namespace
