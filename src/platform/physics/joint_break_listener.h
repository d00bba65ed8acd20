#pragma once

// Implemented by components that want to hear that a joint on their object broke;
// the PhysicsWorld calls it right after the step, before the joint is destroyed.
class JointBreakListener {
public:
    virtual ~JointBreakListener() = default;
    virtual void OnJointBreak(float breakForce) = 0;
};
