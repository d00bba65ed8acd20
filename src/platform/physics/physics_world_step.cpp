/*
 * Carries rigidbodies, wheels and joints through a step built around a single Bullet call. What
 * scripts changed is copied into Bullet, wheels add to the same force and torque sums that scripts
 * fill, and IntegrateForces turns those sums into velocities and empties them, leaving contacts
 * and joints to Bullet. Then poses and velocities go back to the scripts' side, and joint loads
 * are read to find breaks. The phases share the body records in state_, whose written pose and
 * change count tell a script's move from the step's own.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame_profile.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/joint_break_listener.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world_state.h"
#include "platform/physics/wheel_collider.h"

// The physics world's fixed step: its phases in the order FixedStep runs them, from the scripts'
// transforms into Bullet and Bullet's result back out to the scripts.

// One fixed step, phase by phase; each phase relies on the one before it.
void PhysicsWorld::FixedStep(float dt) {
    // Velocities of moved kinematic bodies are divided by dt, so zero must not get through.
    // Waiting forces stay for the next real step.
    if (dt <= 0) return;
    // Parts of the world's "physics step" section.
    static const int kStep = FrameProfile::Section("physics step");
    // Poses and forces are each entered twice in a step, before and after Bullet, under the same
    // section.
    static const int kPoses = FrameProfile::Section("poses in and out", kStep);
    static const int kWheels = FrameProfile::Section("wheel rays and suspension", kStep);
    static const int kForces = FrameProfile::Section("forces and joints", kStep);
    static const int kBullet = FrameProfile::Section("Bullet step", kStep);
    static const int kDeliver = FrameProfile::Section("contacts and triggers", kStep);
    {
        FrameProfile::Scope scope(kPoses);
        Refresh();
        FollowMovedTransforms(dt);
    }
    {
        FrameProfile::Scope scope(kWheels);
        RunWheels(dt);
    }
    {
        FrameProfile::Scope scope(kForces);
        IntegrateForces(dt);
        ApplyHingeLimits();
    }
    {
        FrameProfile::Scope scope(kBullet);
        // Bullet once; its narrowphase notes the trigger boxes' overlaps afresh.
        state_->triggerOverlaps.clear();
        // With zero substeps allowed, Bullet takes exactly one step of length dt instead of saving
        // up time and interpolating.
        state_->world.stepSimulation(dt, 0, dt);
    }
    {
        FrameProfile::Scope scope(kPoses);
        // Must come before the joints are measured: hinge angles and speeds are computed from the
        // transforms and velocities written here.
        WritePosesBack();
    }
    {
        FrameProfile::Scope scope(kForces);
        MeasureAndBreakJoints();
    }
    FrameProfile::Scope scope(kDeliver);
    Deliver();
}

// A force or torque waits for this step, from a script or a wheel.
bool PhysicsWorld::Pushed(const Rigidbody& rb) {
    // One slot per force mode. The sums are tested, so two opposite forces in the same mode cancel
    // and count as no push.
    for (int i = 0; i < 4; ++i)
        if (rb.force_[i] != Vector3::zero || rb.torque_[i] != Vector3::zero) return true;
    return false;
}

// Moved transforms and changed fields first: Bullet starts from where the scripts left things.
void PhysicsWorld::FollowMovedTransforms(float dt) {
    State& s = *state_;
    s.world.NextStamp();
    for (BodyRecord* rec : s.bodyOrder) {
        Rigidbody* rb = rec->rb;
        // These fields are public and change without notice, so they are compared with the
        // record's copies every step.
        if (rb->isKinematic != rec->kinematic || rb->mass != rec->mass || rb->constraints != rec->constraints ||
            rb->neverSleep != rec->neverSleep) {
            bool was = rec->inWorld;
            // Bullet sorts a body as static or dynamic when it is added, so the body is out of the
            // world while its flags change.
            if (was) s.world.removeRigidBody(rec->body.get());
            ApplyBodyFlags(*rec);
            if (was) {
                s.world.addRigidBody(rec->body.get());
                // Adding a body lets Bullet set state on it, gravity for one, so the flags go on
                // again afterwards.
                ApplyBodyFlags(*rec);
            }
        }
        const Transform* t = rb->transform();
        // Most bodies stand where the last step left them (or sleep): no pose to read or compare.
        bool untouched = t->changes() == rec->writtenChanges;
        Vector3 p = untouched ? rec->writtenPosition : t->position();
        Quaternion q = untouched ? rec->writtenRotation : t->rotation();
        // The change count can rise without the pose changing, so the poses are compared as well.
        bool moved = !untouched && !SamePose(p, q, rec->writtenPosition, rec->writtenRotation);
        if (rec->kinematic) {
            // A kinematic body's velocity comes from how far its transform moved; one set by a
            // script is dropped, and without a move it is zero.
            rb->velocity_ = rb->angularVelocity_ = Vector3::zero;
            if (moved) {
                // The old pose has to be read here, before the new one overwrites it further down.
                btTransform before = rec->body->getWorldTransform();
                btTransform after = BodyFrame(rb);
                Quaternion turn = FromBt(after.getRotation()) * Quaternion::Inverse(FromBt(before.getRotation()));
                float angle = 0;
                Vector3 axis;
                turn.ToAngleAxis(angle, axis);
                // Take the short way round: a turn of 350 degrees becomes -10, which over a step
                // of 0.02 s is about -8.7 rad/s.
                if (angle > 180) angle -= 360;
                rb->velocity_ = (FromBt(after.getOrigin()) - FromBt(before.getOrigin())) / dt;
                rb->angularVelocity_ = axis * (angle * Mathf::Deg2Rad / dt);
            }
            rec->body->setLinearVelocity(ToBt(rb->velocity_));
            rec->body->setAngularVelocity(ToBt(rb->angularVelocity_));
        }
        // The count rose but the pose is the same: accept the new count, so the next step can skip
        // the comparison.
        if (!untouched && !moved) rec->writtenChanges = t->changes();
        if (moved) {
            btTransform frame = BodyFrame(rb);
            rec->body->setWorldTransform(frame);
            // Both transforms are set, or Bullet's interpolation would still start from the pose
            // before the move.
            rec->body->setInterpolationWorldTransform(frame);
            if (rec->inWorld && rec->kinematic) s.world.RefreshMovedBounds(rec->body.get());
            else if (rec->inWorld) s.world.updateSingleAabb(rec->body.get());
            // A sleeping body that was moved may have lost its support, so it has to be simulated
            // again.
            rec->body->activate(true);
            rec->writtenPosition = p;
            rec->writtenRotation = q;
            rec->writtenChanges = t->changes();
            // Only a dynamic body with a frozen rotation axis holds its angles.
            if (!rec->kinematic && rec->constraints != RigidbodyConstraints::None) rec->heldEuler = q.eulerAngles();
        }
        // Frozen axes hold still whatever set a velocity on them (a script's velocity, a
        // spin from before the freeze).
        if (!rec->kinematic && rec->constraints != RigidbodyConstraints::None) {
            btRigidBody& body = *rec->body;
            body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
            body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        }
    }
    for (ColliderRecord* rec : s.ownObjects) {
        // Only a transform that changed since the last sync can have moved its shape.
        if (uint64_t changes = rec->collider->transform()->changes(); changes != rec->syncedChanges) {
            // Stored even if the shape turns out not to have moved, so one change is looked into
            // only once.
            rec->syncedChanges = changes;
            btTransform pose = ShapePose(*rec);
            Vector3 p = FromBt(pose.getOrigin());
            Quaternion q = FromBt(pose.getRotation());
            if (!SamePose(p, q, rec->syncedPosition, rec->syncedRotation)) {
                rec->object->setWorldTransform(pose);
                rec->object->setInterpolationWorldTransform(pose);
                if (rec->body) s.world.RefreshMovedBounds(rec->object.get());
                else s.world.updateSingleAabb(rec->object.get());
                rec->syncedPosition = p;
                rec->syncedRotation = q;
                // Bullet does not wake sleepers when a static object moves, so bodies resting on
                // this collider would hang in the air. Triggers hold nothing up.
                if (!rec->trigger && !rec->body) WakeSleepers(s);
            }
        }
        if (s.layersDirty || LayerOf(*rec) != rec->objectLayer) {
            // Pairs are filtered when they form: take the object out and back in.
            rec->objectLayer = LayerOf(*rec);
            s.world.removeCollisionObject(rec->object.get());
            s.world.addCollisionObject(rec->object.get());
        }
    }
    if (s.layersDirty) {
        // The collider loop above reads this flag for every object, so it can be cleared only
        // after that loop.
        s.layersDirty = false;
        for (BodyRecord* rec : s.bodyOrder)
            if (rec->inWorld) s.world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                rec->body->getBroadphaseHandle(), &s.dispatcher);
    }
}

// Wheels push their bodies before the bodies are integrated. A vehicle at rest sleeps: its
// wheels keep their last contact, and a driven wheel wakes it.
void PhysicsWorld::RunWheels(float dt) {
    State& s = *state_;
    // Raised only while the wheels run. The local of the same name below is the verdict on one
    // vehicle.
    s.settled = true;
    for (BodyRecord* rec : s.bodyOrder) {
        if (rec->wheels.empty()) continue;
        // Noted before Simulate adds the wheels' own forces to the same sums; IntegrateForces
        // could not tell them apart later.
        rec->pushedByScripts = Pushed(*rec->rb);
        // Motor torque of either sign counts. Brakes and steering do not, so a parked vehicle with
        // its brakes on can sleep.
        bool driven = std::any_of(rec->wheels.begin(), rec->wheels.end(),
                                  [](const WheelCollider* w) { return w->motorTorque != 0 && w->isActiveAndEnabled(); });
        if (driven || rec->pushedByScripts) rec->body->activate(true);
        if (rec->inWorld && !rec->body->isActive()) continue;
        bool settled = true;
        // Simulate stands left of the && so that it runs for every enabled wheel; the other way
        // round, the first unsettled wheel would leave the later ones without suspension force.
        for (WheelCollider* wheel : rec->wheels)
            if (wheel->isActiveAndEnabled()) settled = wheel->Simulate(dt) && settled;
        // One wheel still travelling keeps the whole body awake. The threshold of 5e-5 per step is
        // 0.0025 units per second at a step of 0.02 s.
        if (!settled) rec->body->activate(true);
    }
    s.settled = false;
}

// Forces, gravity and the engine's drag rule; Bullet itself sees no forces.
void PhysicsWorld::IntegrateForces(float dt) {
    State& s = *state_;
    for (BodyRecord* rec : s.bodyOrder) {
        Rigidbody* rb = rec->rb;
        // Asked again because the wheels have added their forces since RunWheels took its note.
        bool pushed = Pushed(*rb);
        // Forces on a kinematic body are dropped here, not saved for when it turns dynamic.
        if (rec->kinematic || (rec->inWorld && !rec->body->isActive() && !pushed)) {
            for (int i = 0; i < 4; ++i) rb->force_[i] = rb->torque_[i] = Vector3::zero;
            continue;
        }
        // The floor keeps a mass of zero from dividing by zero.
        float m = std::max(rec->mass, 1e-7f);
        Vector3 g = rb->useGravity ? Physics::gravity : Vector3::zero;
        // Force and acceleration act over dt, impulse and velocity change at once, and only force
        // and impulse depend on mass. With mass 2 and dt 0.02, a value of 10 adds 0.1 as force,
        // 0.2 as acceleration, 5 as impulse and 10 as velocity change.
        Vector3 dv = (rb->force_[Rigidbody::kForce] / m + rb->force_[Rigidbody::kAccel] + g) * dt +
                     rb->force_[Rigidbody::kImpulse] / m + rb->force_[Rigidbody::kVelocity];
        Vector3 lf = FromBt(rec->body->getLinearFactor());
        // Drag also takes its share of this step's gain. Drag 5 at dt 0.02 keeps 0.9 of the
        // velocity; drag 60 would give -0.2, and the clamp stops the body instead of reversing it.
        Vector3 v = (rb->velocity_ + Vector3::Scale(dv, lf)) * std::max(0.0f, 1 - rb->drag * dt);
        // Only these two modes go through the inertia tensor; the other two are added directly to
        // the spin below.
        btVector3 angularImpulse = ToBt(rb->torque_[Rigidbody::kForce] * dt + rb->torque_[Rigidbody::kImpulse]);
        btMatrix3x3 invInertia = rec->body->getInvInertiaTensorWorld();
        // Bullet does not keep the world tensor current for a body outside its world, so it is
        // built here: rotate into the body's axes, divide by the inertia of each, rotate back.
        if (!rec->inWorld) {
            btMatrix3x3 basis(ToBt(rb->transform()->rotation()));
            btVector3 inv(1 / std::max(rec->inertia.x, 1e-7f), 1 / std::max(rec->inertia.y, 1e-7f), 1 / std::max(rec->inertia.z, 1e-7f));
            invInertia = basis.scaled(inv) * basis.transpose();
        }
        Vector3 dw = FromBt(invInertia * angularImpulse) + rb->torque_[Rigidbody::kAccel] * dt + rb->torque_[Rigidbody::kVelocity];
        Vector3 af = FromBt(rec->body->getAngularFactor());
        Vector3 w = (rb->angularVelocity_ + Vector3::Scale(dw, af)) * std::max(0.0f, 1 - rb->angularDrag * dt);
        // The cap shortens the spin and keeps its axis: (0, 10, 0) under the default limit of 7
        // becomes (0, 7, 0).
        if (w.magnitude() > rb->maxAngularVelocity) w = w.normalized() * rb->maxAngularVelocity;
        // A push counts for one step only; a lasting force has to be added again before each step.
        for (int i = 0; i < 4; ++i) rb->force_[i] = rb->torque_[i] = Vector3::zero;
        rb->velocity_ = v;
        rb->angularVelocity_ = w;
        // The velocity as it goes into Bullet, before contacts and joints change it.
        rec->stepVelocity = v;
        rec->body->setLinearVelocity(ToBt(v));
        rec->body->setAngularVelocity(ToBt(w));
        // A wheel's own spring under a resting vehicle does not keep it awake.
        if (pushed && (rec->wheels.empty() || rec->pushedByScripts)) rec->body->activate(true);
        if (!rec->inWorld) {
            // A body without shapes just flies.
            Transform* t = rb->transform();
            Quaternion q = t->rotation();
            float speed = w.magnitude();
            // The spin is in world space, so its turn multiplies from the left. Without the check,
            // a body that does not spin would divide by zero.
            if (speed > 0) q = Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed) * q;
            t->SetPositionAndRotation(t->position() + v * dt, q);
            // Recorded so that the next FollowMovedTransforms does not take this flight for a
            // script's move.
            rec->writtenPosition = t->position();
            rec->writtenRotation = t->rotation();
            rec->writtenChanges = t->changes();
        }
    }
}

// Hinge limits may change at any time; bounce only above the threshold.
void PhysicsWorld::ApplyHingeLimits() {
    State& s = *state_;
    for (auto& [joint, jr] : s.joints) {
        auto* hinge = dynamic_cast<HingeJoint*>(jr->joint);
        if (!hinge || !jr->constraint) continue;
        if (hinge->useLimits) {
            // Bullet numbers the three linear axes first, so 3 is the first angular one. It takes
            // radians, the joint holds degrees.
            jr->constraint->setLimit(3, hinge->limits.min * Mathf::Deg2Rad, hinge->limits.max * Mathf::Deg2Rad);
            // This speed was measured after the previous step, since the current one has not
            // reached Bullet yet.
            float speed = std::fabs(hinge->velocity_) * Mathf::Deg2Rad;
            jr->constraint->setBounce(3, speed > hinge->limits.bounceMinVelocity ? hinge->limits.bounciness : 0);
        } else {
            // A lower limit above the upper one leaves the axis free in Bullet.
            jr->constraint->setLimit(3, 1, -1);
        }
    }
}

// Bullet's result into the transforms and velocities the scripts read.
void PhysicsWorld::WritePosesBack() {
    State& s = *state_;
    for (BodyRecord* rec : s.bodyOrder) {
        // A sleeping body stands where its transform already says.
        if (!rec->inWorld || rec->kinematic || !rec->body->isActive()) continue;
        Rigidbody* rb = rec->rb;
        // Has to come before the frame and velocities are read, so that its corrections reach the
        // transform too.
        HoldFrozenAngles(*rec);
        const btTransform& frame = rec->body->getWorldTransform();
        Quaternion q = FromBt(frame.getRotation());
        Transform* t = rb->transform();
        // Bullet's frame sits at the centre of mass, the transform at the object's origin. With a
        // centre of (0, -0.5, 0), scale 2 and no rotation, a frame at height 3 puts the transform
        // at height 4.
        Vector3 com = Vector3::Scale(t->lossyScale(), rb->centerOfMass_);
        t->SetPositionAndRotation(FromBt(frame.getOrigin()) - q * com, q);
        // Read back from the transform, whose stored pose may differ by rounding from what was
        // set; later comparisons are made against it.
        rec->writtenPosition = t->position();
        rec->writtenRotation = t->rotation();
        rec->writtenChanges = t->changes();
        rb->velocity_ = FromBt(rec->body->getLinearVelocity());
        rb->angularVelocity_ = FromBt(rec->body->getAngularVelocity());
    }
}

// Joints: what they carried, hinge angles, breaks.
void PhysicsWorld::MeasureAndBreakJoints() {
    State& s = *state_;
    // Breaks are gathered first, because listeners and Destroy could change the joint map while it
    // is being walked.
    std::vector<Joint*> broken;
    for (auto& [joint, jr] : s.joints) {
        Joint* j = jr->joint;
        if (!jr->constraint || !jr->a) continue;
        const Transform* ta = jr->a->rb->transform();
        Vector3 force = FromBt(jr->feedback.m_appliedForceBodyA);
        Vector3 torque = FromBt(jr->feedback.m_appliedTorqueBodyA);
        Vector3 anchor = ta->TransformPoint(j->anchor);
        // Moves the torque from the centre of mass to the anchor. A force of (0, 10, 0) at an
        // anchor 2 along x accounts for (0, 0, 20), which should not count towards breakTorque.
        torque -= Vector3::Cross(anchor - jr->a->rb->worldCenterOfMass(), force);
        j->currentForce_ = force;
        j->currentTorque_ = torque;
        if (auto* hinge = dynamic_cast<HingeJoint*>(j)) {
            Quaternion qb = jr->b ? jr->b->rb->transform()->rotation() : Quaternion::identity;
            // The turn away from the stored relative rotation; identity while the two bodies still
            // stand as recorded. A joint without a second body is measured against the world.
            Quaternion d = Quaternion::Inverse(jr->relativeRotation) * (Quaternion::Inverse(qb) * ta->rotation());
            Vector3 axis = j->axis.sqrMagnitude() > 1e-10f ? j->axis.normalized() : Vector3::right;
            // Keeps only the part of the turn about the hinge axis: 30 degrees gives sin 15 and
            // cos 15, and doubling the arctangent returns 30.
            float twist = 2 * std::atan2(d.x * axis.x + d.y * axis.y + d.z * axis.z, d.w) * Mathf::Rad2Deg;
            // The doubled arctangent can reach 360 either way; this wraps it, so 350 reads as -10.
            hinge->angle_ = Mathf::DeltaAngle(0, twist);
            Vector3 wb = jr->b ? jr->b->rb->angularVelocity_ : Vector3::zero;
            hinge->velocity_ = Vector3::Dot(jr->a->rb->angularVelocity_ - wb, ta->rotation() * axis) * Mathf::Rad2Deg;
        }
        if (force.magnitude() > j->breakForce || torque.magnitude() > j->breakTorque) broken.push_back(j);
    }
    for (Joint* j : broken) {
        JointRecord* jr = s.joints[j].get();
        // Bullet's world holds a plain pointer to the constraint, so it must let go before the
        // constraint is deleted.
        s.world.removeConstraint(jr->constraint.get());
        jr->constraint.reset();
        j->broken_ = true;
        float force = j->currentForce_.magnitude();
        GameObject* owner = j->gameObject();
        const auto& components = owner->components();
        // Walked by index with the size read afresh, since a listener may add components.
        // Destroying the joint waits until the listeners have run.
        for (size_t i = 0; i < components.size(); ++i)
            if (auto* listener = dynamic_cast<JointBreakListener*>(components[i].get()); listener && !components[i]->IsDestroyed())
                listener->OnJointBreak(force);
        Component::Destroy(j);
    }
}
