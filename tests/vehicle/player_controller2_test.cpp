/*
 * Checks where a variant of the player's controller differs: which child holds the mud effect, and
 * a push along the track that takes no speed limit. The fixture builds the car by hand, runs one
 * frame, and only then calls Init and DeepHillInput.
 */
#include "vehicle/player_controller2.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "vehicle/level_deep_system.h"

namespace {

// The variant rig keeps its mud effects one child further down and always pushes along the track.
class PlayerController2Test : public ::testing::Test {
protected:
    PlayerController2Test() {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        car = GameObject::Create("Car");
        // Turned by 90 degrees so that the car faces along x, the direction of the track, and
        // placed far down so that its wheels count as fully sunk.
        car->transform()->SetPositionAndRotation({0, -20, 0}, Quaternion::Euler(0, 90, 0));
        body = car->AddComponent<Rigidbody>();
        body->mass = 1500;
        // Without gravity the car stays at its depth, and the push can be read from the velocity
        // alone.
        body->useGravity = false;
        for (int i = 0; i < 4; ++i) {
            GameObject* mount = GameObject::Create("Wheel" + std::to_string(i), car->transform());
            // The mount stays inactive until its effects have playOnAwake switched off, so
            // activating it does not start them.
            mount->SetActive(false);
            mount->AddComponent<WheelCollider>();
            GameObject* visual = GameObject::Create("Visual", mount->transform());
            for (int c = 0; c < 6; ++c) {
                GameObject* effect = GameObject::Create("Effect" + std::to_string(c), visual->transform());
                auto* ps = effect->AddComponent<ParticleSystem>();
                ps->playOnAwake = false;
                if (c == PlayerController2::MudEffectChild) mud[i] = ps;
            }
            mount->SetActive(true);
        }
        deep = GameObject::Create("MudFloor")->AddComponent<LevelDeepSystem>();
        pc = car->AddComponent<PlayerController2>();
        pc->torqueCurveByPower = Curve::Linear(0, 0.2f, 1, 1);
        world.Frame(Time::fixedDeltaTime);
        pc->Init(deep, 1);
        pc->DeepHillInput(false);
    }
    ~PlayerController2Test() override { Statics::ResetAll(); }

    World world;
    PhysicsWorld physics{world};
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    PlayerController2* pc = nullptr;
    LevelDeepSystem* deep = nullptr;
    ParticleSystem* mud[4] = {};
};

TEST_F(PlayerController2Test, SwampPlaysTheMudEffectsOnChildFive) {
    pc->SwampInput();
    // No frame has run since the call, so this is its immediate effect: the front pair plays while
    // the rear wheel stays off.
    EXPECT_TRUE(mud[0]->isPlaying());
    EXPECT_TRUE(mud[1]->isPlaying());
    EXPECT_FALSE(mud[2]->isPlaying());
}

TEST_F(PlayerController2Test, PushesAlongTheTrackWithoutASpeedLimit) {
    pc->StartGame();
    pc->NeutralOff();
    pc->SetPower(1);
    // SetPower was given no limit, so even at 50 the step must add speed. With a step of 0.02
    // seconds 10000 / 1500 * 0.02 is 0.133, which gives 50.133.
    body->SetVelocity({50, 0, 0});
    world.Frame(Time::fixedDeltaTime);
    // 10,000 N on 1,500 kg for one step; deep-hill drag of a sunk car is the curve's 0 here.
    EXPECT_NEAR(body->velocity().x, 50 + 10000.0f / 1500 * Time::fixedDeltaTime, 1e-3f);
    // Full power on a fully sunk wheel leaves 1.25 - 1 = 0.25 of grip.
    EXPECT_FLOAT_EQ(pc->fullStiffness[0], 0.25f);
}

}  // namespace
