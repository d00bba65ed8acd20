/*
 * Holds the script's side of a simulated body: setters and force calls only store values, which
 * PhysicsWorld reads and clears in its fixed step. Enabling and disabling the component adds it to
 * and removes it from the world. Moves, sleep and waking are passed to the world when one is
 * running; without one, moves go straight to the transform.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"

namespace {
// The constants exist for their initialisers, which register the names at program start.
const bool kModeNames = EnumNames<RigidbodyInterpolation>::Register(
    {{"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate},
     {"Extrapolate", RigidbodyInterpolation::Extrapolate}});
// Registered as flags, since values combine: FreezePosition is 2 + 4 + 8 = 14.
const bool kConstraintNames = EnumNames<RigidbodyConstraints>::RegisterFlags(
    {{"None", RigidbodyConstraints::None}, {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
     {"FreezePositionY", RigidbodyConstraints::FreezePositionY}, {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
     {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX}, {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
     {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ}, {"FreezePosition", RigidbodyConstraints::FreezePosition},
     {"FreezeRotation", RigidbodyConstraints::FreezeRotation}, {"FreezeAll", RigidbodyConstraints::FreezeAll}});
}  // namespace

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f("mass", &Rigidbody::mass);
    f("drag", &Rigidbody::drag);
    f("angularDrag", &Rigidbody::angularDrag);
    f("useGravity", &Rigidbody::useGravity);
    f("isKinematic", &Rigidbody::isKinematic);
    f("interpolation", &Rigidbody::interpolation);
    f("constraints", &Rigidbody::constraints);
    f("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    f("neverSleep", &Rigidbody::neverSleep);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Add(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Remove(this);
}

void Rigidbody::SetVelocity(Vector3 v) {
    // The step starts from this value but skips a sleeping body that nothing pushes, hence the
    // wake.
    velocity_ = v;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    WakeUp();
}

// ForceMode indexes the sums directly, so its order must match the private Mode enum that the step
// uses.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) { force_[static_cast<int>(mode)] += force; }

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(transform()->TransformDirection(force), mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    force_[static_cast<int>(mode)] += force;
    // Lever arm times force: (0, 10, 0) applied 2 along x from the centre of mass adds (0, 0, 20).
    torque_[static_cast<int>(mode)] += Vector3::Cross(position - worldCenterOfMass(), force);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) { torque_[static_cast<int>(mode)] += torque; }

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(transform()->TransformDirection(torque), mode); }

void Rigidbody::SetCenterOfMass(Vector3 local) {
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    // Bullet's frame sits on the centre of mass, so a registered body is taken out and added
    // again. record_ is null for one that is not registered.
    if (PhysicsWorld* world = PhysicsWorld::Instance(); world && record_) {
        world->Remove(this);
        world->Add(this);
    }
}

void Rigidbody::ResetCenterOfMass() {
    // Only the flag falls here; centerOfMass_ keeps its old value until it is computed from the
    // colliders again.
    centerOfMassSet_ = false;
    if (PhysicsWorld* world = PhysicsWorld::Instance(); world && record_) {
        world->Remove(this);
        world->Add(this);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform()->TransformPoint(centerOfMass_); }

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // A spin of (0, 0, 2) adds (0, 6, 0) at a point 3 along x from the centre.
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const { return transform()->position(); }

Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::MovePosition(Vector3 p) {
    // The present rotation is passed along, so only the position changes.
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Teleport(this, p, rotation());
    else transform()->SetPosition(p);
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Teleport(this, position(), q);
    else transform()->SetRotation(q);
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* world = PhysicsWorld::Instance();
    // Without a running world, a body counts as awake.
    return world && world->IsSleeping(this);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Wake(this);
}

void Rigidbody::Sleep() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Sleep(this);
}
