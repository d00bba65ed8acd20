#pragma once

#include "platform/engine/weak.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint_spring.h"
#include "platform/physics/wheel_friction_curve.h"
#include "platform/physics/wheel_hit.h"

// A wheel of a vehicle body: a suspension ray down from center, a spring and
// damper carrying the load, tyre friction from slip, and the wheel's own spin.
// Lives on a child of the Rigidbody it pushes; the PhysicsWorld runs it once
// per fixed step before the body is integrated (Simulate).
class WheelCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float mass = 20;
    float wheelDampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;

    static void Describe(Fields<WheelCollider>& f);

    // A ground that was destroyed since the step (a level unloading under the car) is no ground.
    bool isGrounded() const { return grounded_ && groundCollider_; }
    float rpm() const;
    bool GetGroundHit(WheelHit& hit) const;
    // Wheel centre and rotation (body, then steer, then spin) after the last step.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Body mass this wheel carries; an equal share of the body unless set.
    float sprungMass() const;
    void SetSprungMass(float kilograms) { sprungMassSet_ = kilograms; }

    // One fixed step: the world calls it before integrating the body. False while the
    // suspension still moves, which keeps the body awake.
    bool Simulate(float dt);

protected:
    bool HasShape() const override { return false; }

private:
    bool grounded_ = false;
    WheelHit hit_;
    Weak<Collider> groundCollider_;  // the hit's collider, which may go before the next step
    float travel_ = -1;  // suspension extension of the last step; -1 before the first
    float omega_ = 0;    // spin, rad/s, positive rolling forward
    float spinDegrees_ = 0;
    float sprungMassSet_ = 0;
};
