/*
 * Keeps Bullet's objects matched to the components. Refresh drives the work: FindBody picks each
 * collider's body and BuildShape makes its shape. Solid shapes on a body join that body's
 * compound, while triggers and colliders without a body get an object of their own. Touched bodies
 * are then reassembled around their centre of mass and given their settings by ApplyBodyFlags.
 * Joints come last, because their frames are taken from the finished bodies. A dirty flag and a
 * built mark on each collider confine the rebuilding to what changed.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world_state.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/wheel_collider.h"

// The physics world's building half: the Bullet shape of each collider, the compound body of each
// rigid body, and the refresh that brings Bullet's membership in line with the components.

// ---- building -------------------------------------------------------------------

namespace {

Vector3 Abs(Vector3 v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// Walks from the collider's own transform up to the root, so the nearest Rigidbody wins. One that
// is destroyed or has no record is passed over and the climb goes on; null means the collider
// belongs to no body.
BodyRecord* FindBody(Collider* collider) {
    // The components themselves, not a list of them: a prop that breaks mid-race refreshes.
    for (Transform* t = collider->transform(); t; t = t->parent()) {
        const auto& components = t->gameObject()->components();
        for (size_t i = 0; i < components.size(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody*>(components[i].get()); rb && !rb->IsDestroyed())
                if (BodyRecord* rec = BodyRecord::Of(rb)) return rec;
    }
    return nullptr;
}

// Leaves the shape null when the collider has none or its mesh or height data is invalid, and
// Refresh then places nothing for it. Scale is baked into the shape, while localCenter stays in
// the collider's unscaled local space because TransformPoint scales it later.
void BuildShape(ColliderRecord& rec, bool dynamicBody) {
    // The shape goes before the mesh interface, since a triangle mesh shape points into it.
    rec.shape.reset();
    rec.meshInterface.reset();
    rec.mesh = nullptr;
    rec.heightField = false;
    rec.localCenter = Vector3::zero;
    rec.volume = 0;
    rec.built = true;
    if (!rec.hasShape) return;
    Collider* c = rec.collider;
    Vector3 scale = Abs(c->transform()->lossyScale());
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        // Bullet takes half extents. Size (2, 1, 4) at scale (1, -3, 0.5) gives half (1, 1.5, 1)
        // and volume 12; the mirrored axis counts by its magnitude.
        Vector3 half = Abs(Vector3::Scale(box->size, scale)) * 0.5f;
        rec.shape = std::make_unique<btBoxShape>(ToBt(half));
        rec.localCenter = box->center;
        rec.volume = 8 * half.x * half.y * half.z;
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 1)
        // becomes 1.
        float r = std::fabs(sphere->radius) * std::max({scale.x, scale.y, scale.z});
        rec.shape = std::make_unique<btSphereShape>(r);
        rec.localCenter = sphere->center;
        rec.volume = 4.18879f * r * r * r;
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
        int axis = std::clamp(capsule->direction, 0, 2);
        float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
        float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
        float r = std::fabs(capsule->radius) * across;
        // The collider's height includes both round caps, but Bullet wants only the straight part
        // between them. Height 2 with radius 0.5 leaves 1; height 0.5 with the same radius would
        // be negative and is held at 0, which makes a sphere.
        float cylinder = std::max(0.0f, std::fabs(capsule->height) * along - 2 * r);
        if (axis == 0) rec.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1) rec.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else rec.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        rec.localCenter = capsule->center;
        rec.volume = 3.14159f * r * r * (cylinder + 4.0f / 3.0f * r);
    } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(c)) {
        const MeshData& mesh = meshCollider->mesh;
        // An empty triangle list passes this test, and such a point cloud becomes a hull below. A
        // bad index must be caught here, because Bullet would read past the vertex array with it.
        bool valid = !mesh.positions.empty() && mesh.triangles.size() % 3 == 0;
        for (uint32_t index : mesh.triangles) valid = valid && index < mesh.positions.size();
        if (!valid) {
            Log::Error("MeshCollider on '" + c->gameObject()->Path() + "': the mesh has no points or a triangle index out of range");
            return;
        }
        Vector3 lo = Vector3::Scale(mesh.positions[0], scale), hi = lo;
        for (Vector3 p : mesh.positions) {
            Vector3 q = Vector3::Scale(p, scale);
            lo = Vector3::Min(lo, q);
            hi = Vector3::Max(hi, q);
            rec.vertices.insert(rec.vertices.end(), {q.x, q.y, q.z});
        }
        // The volume of the bounding box, not of the mesh. It serves as the weight when Refresh
        // averages the centre of mass, with the mesh counted at its transform's origin since
        // localCenter stays zero.
        rec.volume = (hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z);
        // Bullet's triangle mesh shape is meant for objects that forces do not move, so a mesh on
        // a dynamic body becomes a convex hull even when convex is off, and its hollows are
        // filled.
        if (meshCollider->convex || dynamicBody || mesh.triangles.empty()) {
            auto hull = std::make_unique<btConvexHullShape>(rec.vertices.data(), static_cast<int>(mesh.positions.size()),
                                                            static_cast<int>(3 * sizeof(btScalar)));
            // The margin pads the hull outward, so a small one keeps contacts close to the real
            // surface.
            hull->setMargin(0.01f);
            rec.shape = std::move(hull);
        } else {
            // Bullet's vertex array refers to these numbers without copying them, so they live in
            // the record beside the shape.
            rec.indices.assign(mesh.triangles.begin(), mesh.triangles.end());
            rec.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(rec.indices.size() / 3), rec.indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(mesh.positions.size()), rec.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshInterface.get(), true);
            rec.mesh = &meshCollider->mesh;
        }
    } else if (auto* field = dynamic_cast<HeightFieldCollider*>(c)) {
        int w = field->width, d = field->depth;
        // At least two samples a side are needed, since the cell size below divides by width - 1
        // and depth - 1.
        if (w < 2 || d < 2 || field->heights.size() != static_cast<size_t>(w) * static_cast<size_t>(d)) {
            Log::Error("HeightFieldCollider on '" + c->gameObject()->Path() + "': expected width x depth heights, at least 2 x 2");
            return;
        }
        // The Bullet height field reads from this buffer for as long as it exists, so the record
        // keeps its own copy.
        rec.heights = field->heights;
        auto [lo, hi] = std::minmax_element(rec.heights.begin(), rec.heights.end());
        // A flat field still gets a thin height range, so its bounds are not empty.
        float minH = *lo, maxH = std::max(*hi, *lo + 1e-4f);
        auto shape = std::make_unique<btHeightfieldTerrainShape>(w, d, rec.heights.data(), 1.0f, minH, maxH, 1, PHY_FLOAT, false);
        // Samples sit on cell corners: 51 samples across a size of 100 at scale 1 make 50 cells,
        // each 2 wide.
        shape->setLocalScaling(btVector3(field->size.x * scale.x / static_cast<float>(w - 1), field->size.y * scale.y,
                                         field->size.z * scale.z / static_cast<float>(d - 1)));
        // Bullet centres the grid on its bounds; the collider's grid starts at its origin.
        rec.localCenter = Vector3(field->size.x * 0.5f, (minH + maxH) * 0.5f * field->size.y, field->size.z * 0.5f);
        rec.heightField = true;
        rec.heightFieldSize = field->size;
        rec.volume = field->size.x * field->size.z * std::max(maxH - minH, 0.1f) * field->size.y;
        rec.shape = std::move(shape);
    }
    // Ties the shape to its record, so a child shape inside a compound still leads back to its
    // collider.
    if (rec.shape) rec.shape->setUserPointer(&rec);
}

}  // namespace

// Holds rotation and position only, as the scale is already in the shape. The centre goes through
// TransformPoint, so it shifts with the scale too.
btTransform ShapePose(const ColliderRecord& rec) {
    const Transform* t = rec.collider->transform();
    return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(rec.localCenter)));
}

// Bullet takes a body's origin as its centre of mass, so this frame sits there and not at the
// transform's origin. The centre must be settled before this is called.
btTransform BodyFrame(const Rigidbody* rb) {
    const Transform* t = rb->transform();
    return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(rb->centerOfMass())));
}

namespace {

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) ++depth;
    return depth;
}

}  // namespace

// ---- membership -----------------------------------------------------------------

void ApplyBodyFlags(BodyRecord& rec) {
    Rigidbody* rb = rec.rb;
    btRigidBody& body = *rec.body;
    rec.kinematic = rb->isKinematic;
    rec.mass = rb->mass;
    rec.constraints = rb->constraints;
    rec.neverSleep = rb->neverSleep;
    // Both kind flags are cleared first, so a body switched between kinematic and dynamic does not
    // keep the old one.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rec.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(1, 1, 1);
        // Bullet treats zero mass as immovable, so a dynamic body gets a tiny mass at the least.
        float mass = std::max(rec.mass, 1e-7f);
        // Without child shapes there is nothing to derive inertia from, so a solid ball of radius
        // 1 stands in: two fifths of the mass on each axis.
        if (rec.compound && rec.compound->getNumChildShapes() > 0) rec.compound->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(mass, mass, mass) * 0.4f;
        body.setMassProps(mass, inertia);
        rec.inertia = FromBt(inertia);
    }
    using RC = RigidbodyConstraints;
    RC c = rec.constraints;
    // A factor of 0 cancels whatever pushes along that world axis and 1 lets it through.
    const btVector3 linear(Has(c, RC::FreezePositionX) ? 0 : 1, Has(c, RC::FreezePositionY) ? 0 : 1, Has(c, RC::FreezePositionZ) ? 0 : 1);
    const btVector3 angular(Has(c, RC::FreezeRotationX) ? 0 : 1, Has(c, RC::FreezeRotationY) ? 0 : 1, Has(c, RC::FreezeRotationZ) ? 0 : 1);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // The angles at this moment become the ones HoldFrozenAngles restores.
    rec.heldEuler = rec.rb->transform()->rotation().eulerAngles();
    // A frozen axis also stops what was moving along it: a spin kept from before the freeze
    // would otherwise turn the body forever, since nothing can act on that axis any more.
    if (!rec.kinematic) {
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(body.getAngularVelocity() * angular);
    }
    // The world inertia depends on the mass properties and the current rotation, so it is worked
    // out after both are set.
    body.updateInertiaTensor();
    // A vehicle may sleep like any body once really at rest: its wheels stop pushing while it
    // sleeps, and a motor torque on any of them wakes it (FixedStep).
    bool awake = rec.kinematic || rec.neverSleep;
    // Forced, because the ordinary setter refuses to leave DISABLE_DEACTIVATION and a body whose
    // neverSleep was turned off could then not sleep again.
    body.forceActivationState(awake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.activate(true);
}

// Puts frozen Euler angles back to their held values and leaves the free ones alone. With X and Z
// frozen at 0, a pose of (3, 90, 2) becomes (0, 90, 0). Without any frozen rotation the pose is
// not touched, which avoids a needless trip through Euler angles.
void HoldFrozenAngles(BodyRecord& rec) {
    using RC = RigidbodyConstraints;
    const RC c = rec.constraints;
    const bool x = Has(c, RC::FreezeRotationX), y = Has(c, RC::FreezeRotationY), z = Has(c, RC::FreezeRotationZ);
    if (!x && !y && !z) return;
    btTransform frame = rec.body->getWorldTransform();
    Vector3 e = FromBt(frame.getRotation()).eulerAngles();
    if (x) e.x = rec.heldEuler.x;
    if (y) e.y = rec.heldEuler.y;
    if (z) e.z = rec.heldEuler.z;
    frame.setRotation(ToBt(Quaternion::Euler(e)));
    rec.body->setWorldTransform(frame);
    rec.body->setInterpolationWorldTransform(frame);
}

namespace {

// Expects the shape, trigger mark and body link in the record to be up to date. The world gets a
// bare pointer, so the object has to be removed from it before the record lets go.
void AddOwnObject(btDiscreteDynamicsWorld& world, ColliderRecord& rec) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(rec.shape.get());
    object->setUserPointer(&rec);
    object->setUserIndex(kColliderObject);
    object->setFriction(rec.collider->material.dynamicFriction);
    // Bullet calls its contact-added callback only for contacts where an object carries this flag.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body moves with it; everything else without a body stands still.
    flags |= rec.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Bullet refreshes the bounds of every awake object each step, and a refreshed one never
    // settles into the broadphase's fixed tree: a still object is put to sleep, as Bullet does
    // for its own static bodies. A moved one has its bounds refreshed by hand before the step.
    object->setActivationState(rec.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    btTransform pose = ShapePose(rec);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    // Notes the pose and change count Bullet was given, as a baseline for later moves of the
    // transform.
    rec.syncedPosition = FromBt(pose.getOrigin());
    rec.syncedRotation = FromBt(pose.getRotation());
    rec.syncedChanges = rec.collider->transform()->changes();
    rec.objectLayer = LayerOf(rec);
    world.addCollisionObject(object.get());
    rec.object = std::move(object);
}

}  // namespace

// Const, yet it changes the state behind state_, so const members can call it too.
void PhysicsWorld::Refresh() const {
    State& s = *state_;
    if (s.settled) return;
    // A trigger flip is found by comparing, and it moves the collider between the compound and an
    // object of its own, so it counts as unbuilt. A collider without a shape is not treated as a
    // trigger.
    for (auto& [collider, rec] : s.colliders)
        if (rec->trigger != (collider->isTrigger && rec->hasShape)) {
            rec->trigger = collider->isTrigger && rec->hasShape;
            rec->built = false;
            s.dirty = true;
        }
    if (!s.dirty) return;
    s.dirty = false;

    // Which colliders move to another body (or need a shape), and which bodies change.
    std::vector<BodyRecord*>& touched = s.refreshBodies;
    touched.clear();
    auto touch = [&](BodyRecord* b) {
        if (b && std::find(touched.begin(), touched.end(), b) == touched.end()) touched.push_back(b);
    };
    for (auto& [collider, rec] : s.colliders) {
        BodyRecord* desired = FindBody(rec->collider);
        // A collider that is built and still under the same body keeps its shape. Otherwise both
        // the old and the new body are touched, since one loses a member and the other gains it.
        if (rec->built && desired == rec->body) continue;
        touch(rec->body);
        if (rec->body) {
            std::erase(rec->body->children, rec.get());
            std::erase(rec->body->triggers, rec.get());
        }
        touch(desired);
        // The object leaves the world before BuildShape below frees the shape it points to.
        if (rec->object) {
            s.world.removeCollisionObject(rec->object.get());
            rec->object.reset();
            std::erase(s.ownObjects, rec.get());
        }
        rec->body = desired;
        BuildShape(*rec, desired && !desired->rb->isKinematic);
        rec->built = false;  // placed below
    }
    // A body without a compound has not been assembled yet, so it is touched even if no collider
    // belongs to it.
    for (auto& [rb, rec] : s.bodies)
        if (!rec->compound) touch(rec.get());
    // The maps are keyed by address; the world must see bodies and joints in creation order, or
    // the solver's order (and so the race) would change from run to run.
    std::sort(touched.begin(), touched.end(), [](auto* a, auto* b) { return a->id < b->id; });

    // Joints hold pointers into the bodies being rebuilt.
    for (auto& [joint, jr] : s.joints)
        if (jr->constraint && (std::find(touched.begin(), touched.end(), jr->a) != touched.end() ||
                               std::find(touched.begin(), touched.end(), jr->b) != touched.end())) {
            s.world.removeConstraint(jr->constraint.get());
            // Only the constraint is dropped. The rest pose in the record stays, and the last loop
            // builds the joint anew from it.
            jr->constraint.reset();
        }
    for (BodyRecord* body : touched) {
        if (body->inWorld) s.world.removeRigidBody(body->body.get());
        body->inWorld = false;
        body->children.clear();
        body->triggers.clear();
        body->wheels.clear();
    }
    // Members in a stable order: creation order of the colliders.
    std::vector<ColliderRecord*>& ordered = s.refreshColliders;
    ordered.clear();
    for (auto& [collider, rec] : s.colliders) ordered.push_back(rec.get());
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (ColliderRecord* rec : ordered) {
        BodyRecord* body = rec->body;
        bool bodyTouched = body && std::find(touched.begin(), touched.end(), body) != touched.end();
        // Only touched bodies had their lists emptied above; filling the others again would enter
        // their members twice.
        if (bodyTouched) {
            if (auto* wheel = dynamic_cast<WheelCollider*>(rec->collider)) body->wheels.push_back(wheel);
            else if (rec->shape && rec->trigger) body->triggers.push_back(rec);
            else if (rec->shape) body->children.push_back(rec);
        }
        if (!rec->built) {
            rec->built = true;
            // A solid collider on a body gets no object here, because its shape takes part through
            // the compound.
            if (rec->shape && (rec->trigger || !body)) {
                AddOwnObject(s.world, *rec);
                s.ownObjects.push_back(rec);
            }
        }
    }
    for (BodyRecord* body : touched) {
        Rigidbody* rb = body->rb;
        // Unless a centre was set by hand, it is the average of the children's centres weighted by
        // volume: volume 1 at x = 0 and volume 3 at x = 4 give x = 3. This precedes BodyFrame,
        // which reads the result.
        if (!rb->centerOfMassSet_) {
            Vector3 sum;
            float volume = 0;
            for (ColliderRecord* child : body->children) {
                sum += child->collider->transform()->TransformPoint(child->localCenter) * child->volume;
                volume += child->volume;
            }
            rb->centerOfMass_ = volume > 0 ? rb->transform()->InverseTransformPoint(sum / volume) : Vector3::zero;
        }
        body->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body->children.size()));
        btTransform frame = BodyFrame(rb);
        btTransform inverse = frame.inverse();
        // Child poses are relative to the centre of mass, so moving that centre means rebuilding
        // the compound and not just the body's pose.
        for (ColliderRecord* child : body->children) body->compound->addChildShape(inverse * ShapePose(*child), child->shape.get());
        body->body->setCollisionShape(body->compound.get());
        body->body->setWorldTransform(frame);
        body->body->setInterpolationWorldTransform(frame);
        // Velocities come from the component, so a body rebuilt in motion keeps going.
        body->body->setLinearVelocity(ToBt(rb->velocity_));
        body->body->setAngularVelocity(ToBt(rb->angularVelocity_));
        body->writtenPosition = rb->transform()->position();
        body->writtenRotation = rb->transform()->rotation();
        // Needed before the body is added, since Bullet chooses its collision group and whether to
        // simulate it from the flags and mass it has at that moment.
        ApplyBodyFlags(*body);
        // A body with only wheels or triggers, or with nothing, stays out of the world, and joints
        // to it are not built.
        if (!body->children.empty()) {
            s.world.addRigidBody(body->body.get());
            body->inWorld = true;
            ApplyBodyFlags(*body);
        }
    }
    s.bodyOrder.clear();
    for (auto& [rb, rec] : s.bodies) {
        rec->depth = Depth(rb->transform());
        s.bodyOrder.push_back(rec.get());
    }
    // Parents come before their children, so poses written in this order are not shifted
    // afterwards by a parent's move. Equal depths fall back to creation order.
    std::sort(s.bodyOrder.begin(), s.bodyOrder.end(),
              [](auto* a, auto* b) { return a->depth != b->depth ? a->depth < b->depth : a->id < b->id; });

    std::vector<JointRecord*>& joints = s.refreshJoints;
    joints.clear();
    for (auto& [joint, jr] : s.joints) joints.push_back(jr.get());
    std::sort(joints.begin(), joints.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (JointRecord* jr : joints) {
        if (jr->constraint) continue;
        Joint* j = jr->joint;
        if (j->broken_) continue;
        Rigidbody* own = j->GetComponent<Rigidbody>();
        BodyRecord* a = own ? BodyRecord::Of(own) : nullptr;
        BodyRecord* b = j->connectedBody ? BodyRecord::Of(j->connectedBody) : nullptr;
        // The joint waits for a later rebuild until its own body, and the connected one if named,
        // is in the world. With no connected body it is anchored to the world itself.
        if (!a || !a->inWorld || (j->connectedBody && (!b || !b->inWorld))) continue;
        jr->a = a;
        jr->b = b;
        const Transform* ta = own->transform();
        const Transform* tb = b ? b->rb->transform() : nullptr;
        // The rest pose is taken once, at the first build. Taking it again on each rebuild would
        // turn any sag or stretch of that moment into the new rest pose.
        if (!jr->framed) {
            Vector3 anchorWorld = ta->TransformPoint(j->anchor);
            jr->anchorInB = tb ? tb->InverseTransformPoint(anchorWorld) : anchorWorld;
            jr->relativeRotation = tb ? Quaternion::Inverse(tb->rotation()) * ta->rotation() : ta->rotation();
            jr->framed = true;
        }
        Vector3 axis = j->axis.sqrMagnitude() > 1e-10f ? j->axis.normalized() : Vector3::right;
        // Turns the constraint's X axis onto the joint axis, so rotation about X is the hinge's
        // swing. A near-zero axis has no direction and was replaced by right.
        Quaternion axisFrame = Quaternion::FromToRotation(Vector3::right, axis);
        btTransform frameA = a->body->getWorldTransform().inverse() *
                             btTransform(ToBt(ta->rotation() * axisFrame), ToBt(ta->TransformPoint(j->anchor)));
        btTransform frameB;
        if (b) {
            // In the rest pose this equals the first body's joint frame, so the constraint starts
            // without error; any later difference is what it pulls back.
            btTransform world(ToBt(tb->rotation() * jr->relativeRotation * axisFrame), ToBt(tb->TransformPoint(jr->anchorInB)));
            frameB = b->body->getWorldTransform().inverse() * world;
        } else {
            // The fixed body sits at the world origin unrotated, so the stored world values are
            // its local frame as they stand.
            frameB = btTransform(ToBt(jr->relativeRotation * axisFrame), ToBt(jr->anchorInB));
        }
        jr->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
            *a->body, b ? *b->body : btTypedConstraint::getFixedBody(), frameA, frameB, RO_XYZ);
        // Equal limits lock an axis: 0 to 2 are movement, 3 to 5 rotation. A lower limit above the
        // upper one, as for the hinge's axis 3, leaves it free.
        for (int i = 0; i < 6; ++i) jr->constraint->setLimit(i, 0, 0);
        if (j->IsHinge()) jr->constraint->setLimit(3, 1, -1);
        // Bullet writes the joint's load into the record, and does so only with feedback enabled,
        // so the record must live as long as the constraint.
        jr->constraint->setJointFeedback(&jr->feedback);
        jr->constraint->enableFeedback(true);
        // The flag asks whether to disable collision between the linked bodies, hence the
        // negation.
        s.world.addConstraint(jr->constraint.get(), !j->enableCollision);
    }
}
