#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

class Rigidbody;
struct JointRecord;

// Base of the joints between the Rigidbody on this object and connectedBody (the
// world when null). Built by the PhysicsWorld when enabled or when its bodies
// change; breaks when the force or torque it carried in a step passes breakForce
// or breakTorque: listeners on the object are told, then the joint is destroyed.
class Joint : public Component {
public:
    Rigidbody* connectedBody = nullptr;
    Vector3 anchor;  // local to this object
    Vector3 axis{1, 0, 0};
    float breakForce = Mathf::Infinity;
    float breakTorque = Mathf::Infinity;
    bool enableCollision = false;

    static void Describe(Fields<Joint>& f);

    // Force and torque (about the anchor) the joint carried in the last step.
    Vector3 currentForce() const { return currentForce_; }
    Vector3 currentTorque() const { return currentTorque_; }
    // Rebuilds the constraint from the present poses, e.g. after connecting a body.
    void SetConnectedBody(Rigidbody* body);

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual bool IsHinge() const { return false; }

private:
    friend class PhysicsWorld;
    friend struct JointRecord;
    Vector3 currentForce_;
    Vector3 currentTorque_;
    bool broken_ = false;
    JointRecord* record_ = nullptr;
};
