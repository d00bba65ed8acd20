/*
 * Registers the joint fields and keeps the running PhysicsWorld told of the joint as it is
 * enabled, disabled or given another body.
 */
#include "platform/physics/joint.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

void Joint::Describe(Fields<Joint>& f) {
    f("connectedBody", &Joint::connectedBody);
    f("anchor", &Joint::anchor);
    f("axis", &Joint::axis);
    f("breakForce", &Joint::breakForce);
    f("breakTorque", &Joint::breakTorque);
    f("enableCollision", &Joint::enableCollision);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    // Without a record the world does not hold the joint, so storing the body is enough.
    if (PhysicsWorld* world = PhysicsWorld::Instance(); world && record_) world->Rebuild(this);
}

void Joint::OnEnable() {
    // A joint that broke stays out even when enabled again.
    if (PhysicsWorld* world = PhysicsWorld::Instance(); world && !broken_) world->Add(this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Remove(this);
}
