/*
 * Assembles a complete player car in code and steps it through a physics world, so that vehicle
 * tests need no scene. The constructor attaches physics to the world and registers the animation
 * clips, and MakeCar then builds, wires and initialises the rig. The pointers to its parts stay
 * null until MakeCar has run. Steps and Seconds advance the world afterwards in fixed time steps.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/global_variables.h"
#include "flow/game_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "vehicle/level_deep_system.h"
#include "vehicle/player_controller.h"

// A small physics world with a bare player rig: a 1,500 kg body facing +X, four
// wheels (front pair first), each with its visual wheel and a mud effect at the
// visual wheel's child 4, a mud floor, and a restore button with both clips.
class VehicleTest : public ::testing::Test {
protected:
    VehicleTest() {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        // The clips are registered by name before MakeCar creates the restore button, so they
        // exist by the time the controller gets its Animation.
        for (const char* name : {"RestoreCarPlay", "RestoreCarDefault"}) {
            AnimationClip clip;
            clip.name = name;
            clip.length = 1;
            clip.wrap = AnimationWrap::Loop;
            AnimationClip::Register(clip);
        }
    }
    ~VehicleTest() override { Statics::ResetAll(); }

    // Adds no Rigidbody, so the result is a bare collider to serve as ground or obstacle.
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }

    // The rig at `position`; floating (no gravity) unless told otherwise.
    PlayerController* MakeCar(Vector3 position, bool gravity = false, Quaternion rotation = Quaternion::Euler(0, 90, 0)) {
        // A second call points the fields at the new rig but does not destroy the first, which
        // stays in the world.
        car = GameObject::Create("Car");
        car->transform()->SetPositionAndRotation(position, rotation);
        body = car->AddComponent<Rigidbody>();
        body->mass = 1500;
        body->useGravity = gravity;
        body->neverSleep = true;
        GameObject* hull = GameObject::Create("Hull", car->transform());
        hull->tag = "Player";
        hull->transform()->SetLocalPosition({0, 0, 0});
        hull->AddComponent<BoxCollider>()->size = {3, 1, 5};
        // Offsets are in the car's own space, where +Z is forward; the default yaw of 90 degrees
        // turns that to world +X. The wheels sit at 1.65 to each side, just outside the hull's
        // half width of 1.5.
        const Vector3 mounts[4] = {{-1.65f, -0.85f, 2}, {1.65f, -0.85f, 2}, {-1.65f, -0.85f, -2}, {1.65f, -0.85f, -2}};
        for (int i = 0; i < 4; ++i) {
            GameObject* mount = GameObject::Create("Wheel" + std::to_string(i), car->transform());
            mount->transform()->SetLocalPosition(mounts[i]);
            // The mount stays inactive until its collider, visual wheel and effects exist and
            // playOnAwake is cleared. Activating it earlier could start the mud effect before a
            // test asks for it.
            mount->SetActive(false);
            mount->AddComponent<WheelCollider>()->radius = 0.5f;
            GameObject* visual = GameObject::Create("Visual", mount->transform());
            // The first four effects are empty objects that only bring the ParticleSystem to child
            // index 4.
            for (int c = 0; c < 5; ++c) {
                GameObject* effect = GameObject::Create("Effect" + std::to_string(c), visual->transform());
                if (c == 4) mud[i] = effect->AddComponent<ParticleSystem>();
            }
            if (mud[i]) mud[i]->playOnAwake = false;
            mount->SetActive(true);
        }
        GameObject* button = GameObject::Create("RestoreButton");
        restoreButton = button->AddComponent<Animation>();

        floorObject = GameObject::Create("Floor");
        deep = GameObject::Create("MudFloor")->AddComponent<LevelDeepSystem>();
        deep->floor = floorObject;

        // The controller is added last, when the body, wheels and mud floor are already there for
        // it to find.
        pc = car->AddComponent<PlayerController>();
        pc->refreshButton = restoreButton;
        // The linear curves run between two points: torque rises from 0.2 to 1, so an input of 0.5
        // gives 0.6, while stickiness falls from 3 to 0.1. Suspension distance is 0.3 throughout.
        pc->torqueCurveByPower = Curve::Linear(0, 0.2f, 1, 1);
        pc->stickinessForDrag = Curve::Linear(0, 3, 1, 0.1f);
        pc->suspensionDistanceCurve = Curve::Constant(0, 1, 0.3f);
        // One frame passes after the fields are wired and before Init. With gravity on, the car
        // may therefore have begun to fall by the time MakeCar returns.
        world.Frame(Time::fixedDeltaTime);
        pc->Init(deep, 0);
        return pc;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Time::fixedDeltaTime);
    }
    // Rounds to the nearest whole step. With a step of 0.02, one second could divide to 49.999 and
    // lose a step if it were simply truncated.
    void Seconds(float s) { Steps(static_cast<int>(s / Time::fixedDeltaTime + 0.5f)); }

    // Must be declared before physics, which is constructed from it. Members are initialised in
    // this order and destroyed in reverse.
    World world;
    PhysicsWorld physics{world};
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    PlayerController* pc = nullptr;
    ParticleSystem* mud[4] = {};
    Animation* restoreButton = nullptr;
    GameObject* floorObject = nullptr;
    LevelDeepSystem* deep = nullptr;
};
