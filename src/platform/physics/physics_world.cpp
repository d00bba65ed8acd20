/*
 * Ties the enabled bodies, colliders and joints to a Bullet world. Each gets a record, reached
 * from the component through record_ and from a Bullet object through its user pointer and index.
 * Add only creates the record and sets dirty, so that building can wait; Remove detaches Bullet's
 * objects at once, because Bullet holds raw pointers to them. Bullet's global callbacks find the
 * live state through one static pointer, which serves one PhysicsWorld at a time. They filter
 * pairs by body and layer, average materials and settle box triggers without Bullet's contact
 * generation.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world_state.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/wheel_collider.h"

namespace {

// Bodies rest when this slow (m/s, rad/s) for Bullet's two seconds; its own
// defaults put slowly rolling bodies to sleep.
constexpr float kSleepLinear = 0.02f;
constexpr float kSleepAngular = 0.02f;

// Declared ahead because the callbacks need it before PhysicsWorldAccess is defined.
PhysicsWorld::State* CurrentState();

ColliderRecord* RecordOfWrapper(const btCollisionObjectWrapper* wrapper, int index) {
    // A record on the shape itself wins; a shape without one is looked up through its object and
    // child index, which needs the live state.
    if (auto* rec = static_cast<ColliderRecord*>(wrapper->getCollisionShape()->getUserPointer())) return rec;
    PhysicsWorld::State* state = CurrentState();
    return state ? state->Resolve(wrapper->getCollisionObject(), index) : nullptr;
}

// Touching colliders use the mean of their friction and of their bounce.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    ColliderRecord* a = RecordOfWrapper(w0, index0);
    ColliderRecord* b = RecordOfWrapper(w1, index1);
    // Without both records the point keeps the friction and bounce Bullet had already worked out.
    if (!a || !b) return false;
    // Friction 0.6 against 0.2 gives 0.4. The dynamic value is the one used; staticFriction is not
    // read here.
    cp.m_combinedFriction = (a->collider->material.dynamicFriction + b->collider->material.dynamicFriction) * 0.5f;
    cp.m_combinedRestitution = (a->collider->material.bounciness + b->collider->material.bounciness) * 0.5f;
    return true;
}

// Children of compound bodies carry their own layers.
bool ChildLayersCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderRecord*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRecord*>(s1->getUserPointer());
    // A shape with no record has no layer to judge by, so the pair is let through.
    if (!a || !b) return true;
    return !Physics::GetIgnoreLayerCollision(LayerOf(*a), LayerOf(*b));
}

// Decides which pairs the broadphase keeps. Bullet asks when two bounding boxes begin to overlap,
// not in each step, so a pair already kept does not notice a later change of layer by itself.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        PhysicsWorld::State* state = CurrentState();
        if (!state) return false;
        BodyRecord* b0 = state->OwnerBody(o0);
        BodyRecord* b1 = state->OwnerBody(o1);
        // Parts of one body do not meet each other, triggers included. Two static objects both
        // have a null owner, hence the test of b0 first.
        if (b0 && b0 == b1) return false;
        auto* c0 = o0->getUserIndex() == kColliderObject ? static_cast<ColliderRecord*>(o0->getUserPointer()) : nullptr;
        auto* c1 = o1->getUserIndex() == kColliderObject ? static_cast<ColliderRecord*>(o1->getUserPointer()) : nullptr;
        bool trigger = (c0 && c0->trigger) || (c1 && c1->trigger);
        if (trigger) {
            // A trigger pair needs a body on at least one side, and a kinematic one will do.
            if (!b0 && !b1) return false;
        } else {
            // A solid pair needs a side that can be pushed, so static and kinematic solids do not
            // meet. The index test asks for the body's own object, not a collider object that
            // belongs to it.
            bool dynamic0 = b0 && !b0->kinematic && o0->getUserIndex() == kBodyObject;
            bool dynamic1 = b1 && !b1->kinematic && o1->getUserIndex() == kBodyObject;
            if (!dynamic0 && !dynamic1) return false;
        }
        // Layers are settled here for two collider objects. A body may hold children on different
        // layers, so a pair with a body passes and is sorted out child by child in
        // ChildLayersCollide.
        if (c0 && c1) return !Physics::GetIgnoreLayerCollision(LayerOf(*c0), LayerOf(*c1));
        return true;
    }
};

// Two boxes (centre and axes in the pose, half extents) overlap, touching included:
// the separating-axis test on the faces of both and the nine edge cross products.
bool BoxesOverlap(const btTransform& a, const btVector3& ha, const btTransform& b, const btVector3& hb) {
    const btMatrix3x3& ra = a.getBasis();
    // From here on all is in a's frame: the columns of r are b's axes and t is b's centre, so a
    // counts as unturned.
    btMatrix3x3 r = ra.transposeTimes(b.getBasis());
    btVector3 t = ra.transpose() * (b.getOrigin() - a.getOrigin());
    // Parallel edges make the cross products vanish; the epsilon keeps them from separating.
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    // The axes of a. With half extents of 1, both boxes unturned and centres 2 apart along X, 2 is
    // not greater than 1 + 1 and a sliver, so they touch; at 2.1 apart they are separate.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2]) return false;
    // The axes of b, with t projected on each of them.
    for (int j = 0; j < 3; ++j)
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
            ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j])
            return false;
    // The cross product of edge i of a and edge j of b is at right angles to both edges, so
    // neither adds to reach; just the other two half extents of each box count.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float along = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            float reach = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (along > reach) return false;
        }
    }
    return true;
}

const btBoxShape* AsBox(const btCollisionShape* shape) {
    // Null for any other shape, so callers test and convert in one go.
    return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape) : nullptr;
}

// A trigger box against a box or a body of boxes: the overlapping pieces are noted
// for Deliver and Bullet's contact generation is skipped. False leaves the pair to Bullet.
bool NoteTriggerBoxes(PhysicsWorld::State& s, const btCollisionObject* o0, const btCollisionObject* o1) {
    auto triggerBox = [](const btCollisionObject* o) -> ColliderRecord* {
        if (o->getUserIndex() != kColliderObject) return nullptr;
        auto* rec = static_cast<ColliderRecord*>(o->getUserPointer());
        return rec->trigger && AsBox(o->getCollisionShape()) ? rec : nullptr;
    };
    const btCollisionObject* triggerObject = o0;
    const btCollisionObject* other = o1;
    ColliderRecord* trigger = triggerBox(o0);
    if (!trigger) {
        trigger = triggerBox(o1);
        // This also swaps when o1 is no trigger box either; the null test below then returns
        // before the two are used.
        std::swap(triggerObject, other);
    }
    if (!trigger) return false;
    const btBoxShape* box = AsBox(triggerObject->getCollisionShape());
    const btTransform& pose = triggerObject->getWorldTransform();
    btVector3 half = box->getHalfExtentsWithMargin();
    if (other->getUserIndex() == kColliderObject) {
        const btBoxShape* otherBox = AsBox(other->getCollisionShape());
        if (!otherBox) return false;
        if (BoxesOverlap(pose, half, other->getWorldTransform(), otherBox->getHalfExtentsWithMargin()))
            s.triggerOverlaps.emplace_back(trigger, static_cast<ColliderRecord*>(other->getUserPointer()));
        // A miss is an answer too: returning false would make Bullet work the pair out again.
        return true;
    }
    if (other->getUserIndex() != kBodyObject) return false;
    auto* body = static_cast<BodyRecord*>(other->getUserPointer());
    // The notes below take children[i] as the collider of child shape i. A body that is not using
    // its compound, or whose counts differ, is left to Bullet.
    const btCompoundShape* compound = body->compound.get();
    if (!compound || other->getCollisionShape() != compound || compound->getNumChildShapes() != static_cast<int>(body->children.size()))
        return false;
    // The children are all checked before one is noted; giving up halfway would leave notes behind
    // for a pair that Bullet then handles as well.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (!AsBox(compound->getChildShape(i))) return false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        // Bullet's own child callback does not run on this path, so the layers are checked here.
        if (!ChildLayersCollide(box, child)) continue;
        // Child transforms are relative to the body, so the child is first placed in the world.
        btTransform childPose = other->getWorldTransform() * compound->getChildTransform(i);
        if (BoxesOverlap(pose, half, childPose, AsBox(child)->getHalfExtentsWithMargin()))
            s.triggerOverlaps.emplace_back(trigger, body->children[static_cast<size_t>(i)]);
    }
    return true;
}

// Bullet calls this for the overlapping pairs during collision detection. Pairs that
// NoteTriggerBoxes settles end here; the rest take Bullet's default path.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    PhysicsWorld::State* state = CurrentState();
    if (state && dispatcher.needsCollision(o0, o1) && NoteTriggerBoxes(*state, o0, o1)) {
        // An algorithm from an earlier step may still own contacts for this pair, and they would
        // linger now that Bullet no longer updates it. Its memory belongs to the dispatcher, so
        // the destructor is called by hand and the block handed back.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// Bullet's callbacks are plain functions that are given no PhysicsWorld, so the state they work on
// is kept here. The constructor sets it and the destructor clears it.
struct PhysicsWorldAccess {
    static PhysicsWorld::State* state;
};
PhysicsWorld::State* PhysicsWorldAccess::state = nullptr;

namespace {
PhysicsWorld::State* CurrentState() { return PhysicsWorldAccess::state; }
}  // namespace

// Bullet leaves a sleeping body where it is when what held it up goes: what rests on a solid
// that moves or leaves wakes.
void WakeSleepers(PhysicsWorld::State& s) {
    // Wakes all sleeping bodies in the world, with no search for those that really rested on the
    // solid.
    for (BodyRecord* rec : s.bodyOrder)
        if (rec->inWorld && rec->body->getActivationState() == ISLAND_SLEEPING) rec->body->activate(true);
}

PhysicsWorld::State::State() {
    // Bodies also carry BT_DISABLE_WORLD_GRAVITY, so Bullet adds no gravity of its own.
    world.setGravity(btVector3(0, 0, 0));
    // Bullet then updates the bounding boxes of active objects only, so an object moved by hand
    // needs its box updated, as Teleport does.
    world.setForceUpdateAllAabbs(false);
    filter = std::make_unique<PairFilter>();
    // The pair cache keeps a raw pointer, so the state owns the filter for as long as the world
    // uses it.
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    world.getSolverInfo().m_numIterations = 10;
    dispatcher.setNearCallback(NearCallback);
    // Room for a busy race from the start, so its steps do not grow it piece by piece.
    rayCandidates.reserve(64);
    // Resized, not just reserved, so the entries exist and their contact lists can be given room
    // too.
    touches.resize(64);
    for (ContactTouch& touch : touches) touch.contacts.reserve(8);
    calls.reserve(128);
    pairs.reserve(64);
    lastPairs.reserve(64);
    collision.contacts.reserve(16);
    triggerOverlaps.reserve(32);
}

// A collider object may have no owner, so null can mean a static collider as well as an object of
// another kind.
BodyRecord* PhysicsWorld::State::OwnerBody(const btCollisionObject* object) const {
    if (object->getUserIndex() == kBodyObject) return static_cast<BodyRecord*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject) return static_cast<ColliderRecord*>(object->getUserPointer())->body;
    return nullptr;
}

ColliderRecord* PhysicsWorld::State::Resolve(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kColliderObject) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* body = static_cast<BodyRecord*>(object->getUserPointer());
    // With no usable index the answer is clear only when the body has a single child; with several
    // children the result is null, not a guess.
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->children.size()) return body->children[static_cast<size_t>(childIndex)];
    return body->children.size() == 1 ? body->children[0] : nullptr;
}

// ---- lifetime -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(&world), state_(std::make_unique<State>()) {
    instance_ = this;
    // These globals are shared by the whole process, so a newer PhysicsWorld takes them over from
    // an older one.
    PhysicsWorldAccess::state = state_.get();
    gContactAddedCallback = CombineMaterials;
    gCompoundChildShapePairCallback = ChildLayersCollide;
    gCompoundCompoundChildShapePairCallback = ChildLayersCollide;
    // Objects made before the physics world join it now.
    for (Rigidbody* rb : world.FindObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled()) Add(rb);
    for (Collider* c : world.FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) Add(c);
    for (Joint* j : world.FindObjectsOfType<Joint>())
        if (j->isActiveAndEnabled()) Add(j);
}

PhysicsWorld::~PhysicsWorld() {
    State& s = *state_;
    // Constraints go first: removing one reaches into the bodies it ties, which must still exist.
    for (auto& [joint, rec] : s.joints) {
        if (rec->constraint) s.world.removeConstraint(rec->constraint.get());
        // A component may outlive this world, and a stale record_ would be followed by its next
        // call. The map's keys are const pointers, hence the cast.
        const_cast<Joint*>(joint)->record_ = nullptr;
    }
    for (auto& [collider, rec] : s.colliders) {
        if (rec->object) s.world.removeCollisionObject(rec->object.get());
        const_cast<Collider*>(collider)->record_ = nullptr;
    }
    for (auto& [rb, rec] : s.bodies) {
        if (rec->inWorld) s.world.removeRigidBody(rec->body.get());
        const_cast<Rigidbody*>(rb)->record_ = nullptr;
    }
    if (World::Current() == world_) world_->RemoveSystem(this);
    if (instance_ == this) instance_ = nullptr;
    // Skipped when a newer PhysicsWorld has taken the callbacks over, so that it keeps them.
    if (PhysicsWorldAccess::state == state_.get()) {
        PhysicsWorldAccess::state = nullptr;
        gContactAddedCallback = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

// ---- registration ---------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody* rb) {
    State& s = *state_;
    // A set record_ means the body is already registered, so a second call, after the
    // constructor's sweep for instance, changes nothing.
    if (rb->record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = rb;
    // Bodies, colliders and joints draw from one counter, so an id is not shared between kinds.
    rec->id = s.nextId++;
    // No motion state and no shape yet: poses are set on the body directly, and it is not put into
    // the Bullet world here.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_friction = 0.6f;
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(rec.get());
    rec->body->setUserIndex(kBodyObject);
    rec->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    rec->body->setFlags(rec->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet calls CombineMaterials only for contacts where an object carries this flag.
    rec->body->setCollisionFlags(rec->body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // The record lives on the heap, so this pointer and Bullet's user pointer stay valid when the
    // unique_ptr moves into the map.
    rb->record_ = rec.get();
    s.bodies[rb] = std::move(rec);
    s.dirty = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    State& s = *state_;
    auto it = s.bodies.find(rb);
    if (it == s.bodies.end()) return;
    BodyRecord* rec = it->second.get();
    // A constraint refers to both of its bodies, so it has to go before either does. The joint's
    // record stays, with both sides null.
    for (auto& [joint, jr] : s.joints)
        if (jr->a == rec || jr->b == rec) {
            if (jr->constraint) s.world.removeConstraint(jr->constraint.get());
            jr->constraint.reset();
            jr->a = jr->b = nullptr;
        }
    if (rec->inWorld) s.world.removeRigidBody(rec->body.get());
    WakeSleepers(s);
    // The colliders stay registered but count as unbuilt, so they can be built again under another
    // body or as static ones.
    for (auto& [c, cr] : s.colliders)
        if (cr->body == rec) {
            if (cr->object) s.world.removeCollisionObject(cr->object.get());
            cr->object.reset();
            cr->body = nullptr;
            cr->built = false;
        }
    // bodyOrder holds raw pointers, so the record leaves it before the erase below frees it.
    std::erase(s.bodyOrder, rec);
    rb->record_ = nullptr;
    s.bodies.erase(it);
    s.dirty = true;
}

void PhysicsWorld::Add(Collider* collider) {
    State& s = *state_;
    if (collider->record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = collider;
    rec->id = s.nextId++;
    rec->hasShape = collider->HasShape();
    // A collider without a shape is not treated as a trigger, whatever isTrigger says.
    rec->trigger = collider->isTrigger && rec->hasShape;
    collider->record_ = rec.get();
    s.colliders[collider] = std::move(rec);
    s.dirty = true;
}

void PhysicsWorld::Remove(Collider* collider) {
    State& s = *state_;
    auto it = s.colliders.find(collider);
    if (it == s.colliders.end()) return;
    ColliderRecord* rec = it->second.get();
    if (rec->object) s.world.removeCollisionObject(rec->object.get());
    // A trigger holds nothing up, so nobody needs waking when one goes.
    if (!rec->trigger) WakeSleepers(s);
    if (BodyRecord* body = rec->body) {
        // The compound still points at this shape: take the body out until it is rebuilt.
        if (body->inWorld && std::find(body->children.begin(), body->children.end(), rec) != body->children.end()) {
            // Constraints on the body leave before it does, but their records keep both sides.
            for (auto& [joint, jr] : s.joints)
                if (jr->constraint && (jr->a == body || jr->b == body)) {
                    s.world.removeConstraint(jr->constraint.get());
                    jr->constraint.reset();
                }
            s.world.removeRigidBody(body->body.get());
            body->inWorld = false;
        }
        std::erase(body->children, rec);
        std::erase(body->triggers, rec);
        // This list holds the wheel components themselves, not their records, hence the cast.
        if (auto* wheel = dynamic_cast<WheelCollider*>(collider)) std::erase(body->wheels, wheel);
        body->compound = nullptr;
    }
    std::erase(s.ownObjects, rec);
    // A pair is keyed by the ids of its two colliders; one left behind would name a collider that
    // is gone.
    std::erase_if(s.pairs, [id = rec->id](const auto& p) { return p.key.first == id || p.key.second == id; });
    collider->record_ = nullptr;
    s.colliders.erase(it);
    s.dirty = true;
}

void PhysicsWorld::Add(Joint* joint) {
    State& s = *state_;
    if (joint->record_) return;
    // The constraint is not built here, since a body it ties may still have to be added.
    auto rec = std::make_unique<JointRecord>();
    rec->joint = joint;
    rec->id = s.nextId++;
    joint->record_ = rec.get();
    s.joints[joint] = std::move(rec);
    s.dirty = true;
}

void PhysicsWorld::Remove(Joint* joint) {
    State& s = *state_;
    auto it = s.joints.find(joint);
    if (it == s.joints.end()) return;
    // Bullet has to let go of the constraint before the record that owns it is erased. No body or
    // shape changes, so dirty is not set.
    if (it->second->constraint) s.world.removeConstraint(it->second->constraint.get());
    joint->record_ = nullptr;
    s.joints.erase(it);
}

void PhysicsWorld::Rebuild(Joint* joint) {
    State& s = *state_;
    auto it = s.joints.find(joint);
    if (it == s.joints.end()) return;
    JointRecord& jr = *it->second;
    if (jr.constraint) s.world.removeConstraint(jr.constraint.get());
    jr.constraint.reset();
    // Clearing framed sets this apart from the other places that drop a constraint: the joint is
    // to be framed afresh from the present poses.
    jr.framed = false;
    s.dirty = true;
}

// Just a flag, so changing many layer pairs in a row costs next to nothing here.
void PhysicsWorld::RefreshLayerFilters() { state_->layersDirty = true; }

// ---- the step: FixedStep and its phases are in physics_world_step.cpp ----------

SystemSlot PhysicsWorld::slot() const { return SystemSlot::Physics; }

// ---- small services for the components -------------------------------------------

void PhysicsWorld::Teleport(Rigidbody* rb, Vector3 position, Quaternion rotation) {
    // The transform is set first because BodyFrame works from the component.
    rb->transform()->SetPositionAndRotation(position, rotation);
    if (BodyRecord* rec = rb->record_) {
        btTransform frame = BodyFrame(rb);
        rec->body->setWorldTransform(frame);
        // Bullet keeps a second transform for interpolation; both are set so that none of the jump
        // remains between them.
        rec->body->setInterpolationWorldTransform(frame);
        // The broadphase would otherwise keep the old box, and a query before the next step would
        // miss the body at its new place.
        if (rec->inWorld) state_->world.updateSingleAabb(rec->body.get());
        if (!rec->kinematic) {
            // Read back from the transform, not copied from the arguments, so the record holds
            // just what the transform now returns.
            rec->writtenPosition = rb->transform()->position();
            rec->writtenRotation = rb->transform()->rotation();
        }
        rec->body->activate(true);
    }
}

void PhysicsWorld::Wake(Rigidbody* rb) {
    if (BodyRecord* rec = rb->record_) {
        rec->body->activate(true);
        // The component's velocities are copied to Bullet, so a caller can set them and then call
        // Wake to make them take hold.
        rec->body->setLinearVelocity(ToBt(rb->velocity_));
        rec->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    }
}

void PhysicsWorld::Sleep(Rigidbody* rb) {
    // Kinematic bodies, those marked neverSleep and those with wheels ignore the request.
    if (BodyRecord* rec = rb->record_; rec && !rec->kinematic && !rec->neverSleep && rec->wheels.empty()) {
        // Cleared in the component as well as in Bullet, or the next Wake would bring the old
        // speed back.
        rb->velocity_ = rb->angularVelocity_ = Vector3::zero;
        rec->body->setLinearVelocity(btVector3(0, 0, 0));
        rec->body->setAngularVelocity(btVector3(0, 0, 0));
        rec->body->setActivationState(ISLAND_SLEEPING);
    }
}

bool PhysicsWorld::IsSleeping(const Rigidbody* rb) const {
    BodyRecord* rec = rb->record_;
    // A body that is not in the Bullet world counts as awake.
    return rec && rec->inWorld && rec->body->getActivationState() == ISLAND_SLEEPING;
}

int PhysicsWorld::WheelCount(const Rigidbody* rb) const {
    // Add does not put a wheel in its body's list, so pending changes are brought in before
    // counting.
    Refresh();
    BodyRecord* rec = rb->record_;
    return rec ? static_cast<int>(rec->wheels.size()) : 0;
}

float PhysicsWorld::InverseMassAt(const Rigidbody* rb, Vector3 point, Vector3 direction) const {
    BodyRecord* rec = rb->record_;
    // Zero stands for infinite mass: no impulse moves such a body.
    if (!rec || rec->kinematic) return 0;
    // The result is the inverse mass plus the share that comes from turning. Through the centre of
    // mass the arm is zero, so a mass of 2 gives 0.5; off centre the point gives way more easily.
    // The direction needs unit length for the two parts to match.
    btVector3 arm = ToBt(Vector3::Cross(point - rb->worldCenterOfMass(), direction));
    btVector3 turned = rec->body->getInvInertiaTensorWorld() * arm;
    // The lower bound keeps a mass of 0 from dividing by zero.
    return 1 / std::max(rec->mass, 1e-7f) + static_cast<float>(arm.dot(turned));
}

void PhysicsWorld::GetBounds(const Collider* collider, Vector3& min, Vector3& max) const {
    Refresh();
    // What a collider without a record or a shape gets: an empty box at its position.
    min = max = collider->transform()->position();
    ColliderRecord* rec = collider->record_;
    if (!rec || !rec->shape) return;
    btVector3 lo, hi;
    // The box follows the world axes, so it grows when the shape turns: a cube of side 1 turned 45
    // degrees about Y spans about 1.41 along X and Z.
    rec->shape->getAabb(ShapePose(*rec), lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}
