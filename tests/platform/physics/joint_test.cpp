/*
 * Checks that a fixed joint gives way under too much load and that a hinge holds its limits. The
 * first test hangs a block from the world and reads the outcome through a break listener and a
 * weak pointer to the joint. The second turns a hinged box with torque until a limit stops it,
 * then changes the limits on the live joint.
 */
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/joint_break_listener.h"
#include "platform/physics/physics_fixture.h"

namespace {

class BreakCounter : public Component, public JointBreakListener {
public:
    int breaks = 0;
    float force = 0;
    void OnJointBreak(float breakForce) override {
        ++breaks;
        force = breakForce;
    }
};

class JointTest : public PhysicsTest {};

TEST_F(JointTest, FixedJointBreaksAboveItsBreakForceOnly) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    // A 10 kg block hanging from the world carries 98.1 N.
    for (Case c : {Case{150, false}, Case{50, true}}) {
        // The load of 98.1 N lies between the two break forces of 50 and 150, so just the weaker
        // joint breaks.
        GameObject* block = Box("Block", {0, 5, 0}, {1, 1, 1});
        Body(block, 10);
        auto* counter = block->AddComponent<BreakCounter>();
        auto* joint = block->AddComponent<FixedJoint>();
        joint->breakForce = c.breakForce;
        // A broken joint is destroyed, which the weak pointer shows by turning empty; the raw
        // pointer must not be used after the steps.
        Weak<FixedJoint> weak(joint);
        Steps(30);
        EXPECT_EQ(counter->breaks, c.breaks ? 1 : 0) << c.breakForce;
        EXPECT_EQ(static_cast<bool>(weak), !c.breaks) << c.breakForce;
        if (c.breaks) {
            EXPECT_GT(counter->force, 50);
            EXPECT_LT(block->transform()->position().y, 4);
        } else {
            EXPECT_NEAR(block->transform()->position().y, 5, 0.01f);
            EXPECT_NEAR(weak->currentForce().y, 98.1f, 1);
        }
        // Removed at once, because the next case puts its own block in the same place.
        GameObject::DestroyImmediate(block);
    }
}

TEST_F(JointTest, HingeStopsAtItsLimitsWhichMayChange) {
    GameObject* frame = Box("Car", {0, 5, 0}, {2, 0.5f, 2});
    Rigidbody* carBody = Body(frame, 100);
    carBody->isKinematic = true;
    GameObject* hood = Box("Hood", {0, 5.5f, 1}, {2, 0.1f, 2});
    Rigidbody* rb = Body(hood, 10);
    rb->useGravity = false;
    auto* hinge = hood->AddComponent<HingeJoint>();
    // The anchor is in the hood's own space: 1 behind its centre at z = 1, which puts the hinge
    // line at (0, 5.5, 0) in the world. The check in the loop below makes sure that it stays there
    // under torque.
    hinge->anchor = {0, 0, -1};
    hinge->axis = {1, 0, 0};
    hinge->useLimits = true;
    hinge->limits.min = -30;
    hinge->limits.max = 45;
    hinge->SetConnectedBody(carBody);
    struct Case {
        float torque;
        float angle;
    };
    for (Case c : {Case{200, 45}, Case{-200, -30}}) {
        for (int i = 0; i < 100; ++i) {
            rb->AddTorque({c.torque, 0, 0});
            Steps(1);
        }
        EXPECT_NEAR(hinge->angle(), c.angle, 2) << c.torque;
        EXPECT_NEAR((hood->transform()->TransformPoint(hinge->anchor) - Vector3(0, 5.5f, 0)).magnitude(), 0, 0.02f);
    }
    // The hood rests at -30, outside the new range of -90 to -60, so it has to swing on to the new
    // lower limit.
    hinge->limits.min = -90;
    hinge->limits.max = -60;
    for (int i = 0; i < 100; ++i) {
        rb->AddTorque({-200, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(hinge->angle(), -90, 2);
}

}  // namespace
