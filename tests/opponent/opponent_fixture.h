/*
 * Builds the physics world and the opponent's rig for the driver and controller tests. A test
 * calls MakeBot first, which fills the pointers the tests read, and then moves time with Steps or
 * Seconds. Every frame lasts one fixed physics step, so a number of frames converts directly into
 * simulated time.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/global_variables.h"
#include "flow/game_controller.h"
#include "opponent/bot_ai.h"
#include "opponent/bot_controller.h"
#include "opponent/opponent_types.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "vehicle/level_deep_system.h"

// A small physics world with a bare opponent rig: a 1,500 kg body facing +X tagged "Bot", four
// wheels (front pair first), each with its visual wheel and a mud effect at the visual wheel's
// child 4, a mud floor, and the driver behaviour beside the controller.
class OpponentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterPhysicsTypes();
        RegisterOpponentTypes();
    }
    OpponentTest() {
        Log::SetEcho(false);
        world.AddSystem(&physics);
    }
    ~OpponentTest() override { Statics::ResetAll(); }

    GameObject* Box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }

    // The rig at `position`, initialised; floating (no gravity) unless told otherwise.
    BotController* MakeBot(Vector3 position, bool gravity = false) {
        car = GameObject::Create("BotVehicle");
        car->tag = "Bot";
        // A quarter turn about Y points the rig's forward axis along world +X, so speed along the
        // track is the x part of the velocity and the front wheels lie at larger x.
        car->transform()->SetPositionAndRotation(position, Quaternion::Euler(0, 90, 0));
        body = car->AddComponent<Rigidbody>();
        body->mass = 1500;
        body->useGravity = gravity;
        // A floating rig hardly moves, and a body put to sleep would stop being simulated in the
        // middle of a test.
        body->neverSleep = true;
        hull = GameObject::Create("Hull", car->transform());
        hull->tag = "Bot";
        hull->AddComponent<BoxCollider>()->size = {3, 1, 5};
        const Vector3 mounts[4] = {{-1.65f, -0.85f, 2}, {1.65f, -0.85f, 2}, {-1.65f, -0.85f, -2}, {1.65f, -0.85f, -2}};
        for (int i = 0; i < 4; ++i) {
            GameObject* mount = GameObject::Create("Wheel" + std::to_string(i), car->transform());
            mount->transform()->SetLocalPosition(mounts[i]);
            // Kept inactive while it is built, so the wheel's radius and the effect's
            // `playOnAwake` are set before the components wake. Otherwise the mud could start
            // playing by itself and spoil the checks on it.
            mount->SetActive(false);
            mount->AddComponent<WheelCollider>()->radius = 0.5f;
            GameObject* visual = GameObject::Create("Visual", mount->transform());
            for (int c = 0; c < 5; ++c) {
                GameObject* effect = GameObject::Create("Effect" + std::to_string(c), visual->transform());
                // The first four children are fillers that bring the mud effect to index 4.
                if (c == 4) mud[i] = effect->AddComponent<ParticleSystem>();
            }
            mud[i]->playOnAwake = false;
            mount->SetActive(true);
        }
        deep = GameObject::Create("MudFloor")->AddComponent<LevelDeepSystem>();
        deep->floor = GameObject::Create("Floor");

        bot = car->AddComponent<BotController>();
        ai = car->AddComponent<BotAI>();
        // Controller and driver point at each other: one forwards mode, start and stop, the other
        // hands back the power.
        bot->botAI = ai;
        ai->botController = bot;
        // Never zero, even without power: 0 gives 0.2, 0.5 gives 0.6 and 1 gives the full torque.
        bot->torqueCurveByPower = Curve::Linear(0, 0.2f, 1, 1);
        // The more a wheel sinks, the stronger the drag: 3 when fully sunk at 0, 1.55 at 0.5 and
        // 0.1 on firm ground at 1.
        bot->stickinessForDrag = Curve::Linear(0, 3, 1, 0.1f);
        bot->suspensionDistanceCurve = Curve::Constant(0, 1, 0.3f);
        // Lets the new components go through their first frame before Init, which also needs the
        // curves and the driver set above.
        world.Frame(Time::fixedDeltaTime);
        bot->Init(deep, 0);
        return bot;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Time::fixedDeltaTime);
    }
    // Rounds to the nearest step. Plain truncation could lose one when the division lands just
    // below a whole number.
    void Seconds(float s) { Steps(static_cast<int>(s / Time::fixedDeltaTime + 0.5f)); }

    World world;
    // Takes the world by reference, so it has to stay declared after it; members are built in this
    // order and destroyed in reverse.
    PhysicsWorld physics{world};
    GameObject* car = nullptr;
    GameObject* hull = nullptr;
    Rigidbody* body = nullptr;
    BotController* bot = nullptr;
    BotAI* ai = nullptr;
    ParticleSystem* mud[4] = {};
    LevelDeepSystem* deep = nullptr;
};
