#pragma once

#include "platform/physics/joint.h"
#include "platform/physics/joint_limits.h"

// Lets its body turn about axis through anchor, relative to the connected body;
// with useLimits it stops at limits (degrees from the pose at creation). Limits
// may change at any time; they apply from the next step.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;

    static void Describe(Fields<HingeJoint>& f);

    // Degrees from the pose at creation, positive turning about +axis.
    float angle() const { return angle_; }
    // Degrees per second about +axis.
    float velocity() const { return velocity_; }

protected:
    bool IsHinge() const override { return true; }

private:
    friend class PhysicsWorld;
    float angle_ = 0;
    float velocity_ = 0;
};
