#pragma once

#include "platform/engine/component.h"
#include "platform/engine/weak.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/joint_break_listener.h"
#include "platform/scene/field_registry.h"

class Rigidbody;

// One floe of a breakable ice sheet: its fixed joint holds it firmly while the player is far
// behind and weakens as the car comes near, so the car's weight breaks it; once broken the floe
// leaves the cars' layers, cracks, and floats on the water below. On the floe's rigid body in
// winter levels; lives with it. A floe breaks once and never re-attaches. A broken floe that has
// come to rest afloat is put to sleep and pushed no more (a pushed body never sleeps), so it stops
// costing the physics step its contact tests with the pond; a knock that wakes it hands it back to
// the water.
class IceFixed : public Component, public JointBreakListener {
public:
    Weak<FixedJoint> joint;
    float distance = 0;
    Rigidbody* rb = nullptr;
    bool isBreaked = false;

    static void Describe(Fields<IceFixed>& f);

    void Start() override;
    void FixedUpdate() override;
    void OnJointBreak(float breakForce) override;

    static constexpr float NearDistance = 4.5f;  // units ahead of the player where the joint is weakest
    static constexpr float WeakestBreak = 5000, StrongestBreak = 50000;
    static constexpr float SecondsToBroken = 0.25f;
    static constexpr int BrokenLayer = 15;  // DetachedParts: never blocks a car
    static constexpr float Surface = -0.6f;
    static constexpr float MinFloat = 400, MaxFloat = 1000;
    static constexpr float StillSpeed = 0.1f;  // m/s and rad/s: slower than this a floe is at rest
    static constexpr float SecondsToRest = 0.5f;  // at rest this long, a floe sleeps

private:
    void Break();
    bool breaking_ = false;
    float stillFor_ = 0;  // seconds the broken floe has barely moved
};
