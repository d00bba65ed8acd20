/*
 * Gives physics tests a world that is advanced one fixed step at a time, and a component that
 * turns callbacks into lines of text. A test builds objects with Box and Body, may attach a
 * CallbackRecorder, runs Steps and looks at the result.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

// A world with physics, and helpers to put boxes in it.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Log::SetEcho(false);
        world.AddSystem(&physics);
    }
    // This body runs before the members are destroyed, so the statics are reset while the world
    // still exists.
    ~PhysicsTest() override { Statics::ResetAll(); }

    // The position is in world space even with a parent, and the size is the full edge length:
    // size 2 reaches 1 each way. Without a Body the box is static.
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    Rigidbody* Body(GameObject* go, float mass = 1) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Time::fixedDeltaTime);
    }

    // Must stay declared before physics, which is built from it; members are destroyed in reverse,
    // so the world also outlives it.
    World world;
    PhysicsWorld physics{world};
};

// Writes every physics callback it receives as "Kind:OtherObject" into a shared log.
class CallbackRecorder : public Component {
public:
    // Borrowed, not owned; while it is null, nothing is written.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider* other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", c.collider);
        lastCollision = c;
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider); }
    Collision lastCollision;

private:
    // The line starts with the object that got the call, as in "Zone.TriggerEnter:Car".
    void Add(const char* kind, Collider* other) {
        if (log) log->push_back(name() + "." + kind + ":" + other->name());
    }
};
