/*
 * Steps a physics world and checks how rigid bodies answer to gravity, drag, forces, constraints,
 * contacts and sleep. Each test builds its objects, sets the body's properties, then calls Steps,
 * and reads positions or velocities afterwards. The expected numbers assume a step of 0.02 s, so
 * changing the step length would change them. Forces are queued by the AddForce calls and show up
 * in the velocity only after the next step.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/sphere_collider.h"
#include "platform/physics/physics_fixture.h"

namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsOntoABoxAndComesToRest) {
    Box("Ground", {0, 0, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0.3f, 3, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate, 5);
    // This is 3 s, ample for a 2 m drop. The ground's top is at 0.5 and the crate's half height is
    // 0.5, so it rests with its centre at 1.
    Steps(150);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate->transform()->position().x, 0.3f, 0.01f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    EXPECT_LT(Quaternion::Angle(crate->transform()->rotation(), Quaternion::identity), 1.0f);
}

TEST_F(RigidbodyTest, OneStepOfGravityAndDragFollowsTheEngineRule) {
    // With dt = 0.02, drag 1 gives 10 * 0.98 = 9.8. Drag 20000 would give a factor of -399, which
    // the clamp turns into a full stop instead of a reversal.
    struct Case {
        float drag;
        float expected;
    };
    // v = (v0 + g dt) * max(0, 1 - drag dt), with v0 = 10 along X and gravity off.
    for (Case c : {Case{0, 10}, Case{1, 9.8f}, Case{10, 8}, Case{20000, 0}}) {
        GameObject* go = GameObject::Create("Free");
        Rigidbody* rb = Body(go);
        rb->useGravity = false;
        rb->drag = c.drag;
        rb->SetVelocity({10, 0, 0});
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "drag " << c.drag;
        GameObject::DestroyImmediate(go);
    }
    GameObject* falling = GameObject::Create("Falling");
    Rigidbody* rb = Body(falling);
    rb->drag = 1;
    Steps(1);
    // Gravity is added before drag is applied, hence the 0.98. The opposite order would leave
    // -0.1962 instead of about -0.1923, well outside the tolerance.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f * 0.98f, 1e-5f);
}

TEST_F(RigidbodyTest, AngularDragSlowsTheSpin) {
    GameObject* go = GameObject::Create("Spinner");
    go->AddComponent<SphereCollider>();
    Rigidbody* rb = Body(go);
    rb->useGravity = false;
    rb->angularDrag = 2;
    rb->SetAngularVelocity({0, 5, 0});
    Steps(10);
    // Each step multiplies the spin by 0.96, so ten steps leave about 3.32 of the initial 5.
    EXPECT_NEAR(rb->angularVelocity().y, 5 * std::pow(1 - 2 * 0.02f, 10.0f), 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        // Force is 10 / 2 * 0.02, Acceleration leaves out the mass, Impulse leaves out the step,
        // and VelocityChange leaves out both.
        float expected;  // velocity after one step of (10, 0, 0) on 2 kg
    };
    for (Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f}, Case{ForceMode::Impulse, 5},
                   Case{ForceMode::VelocityChange, 10}}) {
        GameObject* go = GameObject::Create("Pushed");
        Rigidbody* rb = Body(go, 2);
        rb->useGravity = false;
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(rb->velocity().x, 0) << "forces wait for the step";
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f) << "forces are cleared after their step";
        GameObject::DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, ForceAtAPointAlsoTurnsTheBody) {
    GameObject* go = Box("Plank", {0, 5, 0}, {2, 0.2f, 0.2f});
    Rigidbody* rb = Body(go, 1);
    rb->useGravity = false;
    // The force acts 1 m along +X from the centre, so its torque (1, 0, 0) x (0, 10, 0) points
    // along +Z. The linear gain is the same as for a central push: 10 * 0.02 = 0.2.
    rb->AddForceAtPosition({0, 10, 0}, {1, 5, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 0.2f, 1e-4f);
    EXPECT_GT(rb->angularVelocity().z, 0.1f);
}

TEST_F(RigidbodyTest, FrozenZPositionIgnoresForcesAlongZ) {
    GameObject* go = Box("Car", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = Body(go, 1);
    rb->constraints = RigidbodyConstraints::FreezePositionZ;
    rb->AddForce({100, 0, 100}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_GT(go->transform()->position().x, 5);
    // Exact equality is intended: the frozen axis must not drift at all, while 100 m/s for 0.1 s
    // carries X about 10 m.
    EXPECT_EQ(go->transform()->position().z, 0);
    EXPECT_EQ(rb->velocity().z, 0);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kinematic = Body(pusher);
    kinematic->isKinematic = true;
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate);
    for (int i = 0; i < 50; ++i) {
        // Moving 0.1 per step, the pusher reaches the crate when its centre is at -1 and ends at
        // -2 + 4.9 = 2.9, with its front face at 3.4.
        pusher->transform()->SetPosition({-2 + 0.1f * static_cast<float>(i), 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.9f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 3.0f);
}

TEST_F(RigidbodyTest, SleepingBodyWakesForAForce) {
    Box("Ground", {0, 0, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 1, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    Steps(200);
    // The wake-up check below means nothing unless the body is asleep first, so the test stops
    // here otherwise.
    ASSERT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 0, 0.5f}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    // One step at 0.5 m/s covers at most 0.01 m; the lower bound leaves room for friction.
    EXPECT_GT(crate->transform()->position().z, 0.001f);
}

}  // namespace
