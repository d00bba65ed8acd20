#pragma once

// Private to src/platform/physics: the Bullet side of PhysicsWorld. Nothing
// outside this folder includes it (nor any Bullet header).

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_data.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

class WheelCollider;

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                      static_cast<float>(q.w()));
}
inline bool SamePose(Vector3 a, Quaternion qa, Vector3 b, Quaternion qb) {
    return a.x == b.x && a.y == b.y && a.z == b.z && qa.x == qb.x && qa.y == qb.y && qa.z == qb.z && qa.w == qb.w;
}

struct BodyRecord;

// Kinds stored in btCollisionObject::getUserIndex().
enum RecordKind { kColliderObject = 1, kBodyObject = 2 };

struct ColliderRecord {
    static ColliderRecord* Of(const Collider* c) { return c->record_; }
    Collider* collider = nullptr;
    uint64_t id = 0;
    bool trigger = false;
    bool hasShape = true;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
    const MeshData* mesh = nullptr;  // UVs for hits
    bool heightField = false;
    Vector3 heightFieldSize;
    Vector3 localCenter;  // shape centre in the collider's object space (before scale)
    float volume = 0;
    BodyRecord* body = nullptr;  // attached rigid body
    bool built = false;
    // Own Bullet object: static solids and every trigger.
    std::unique_ptr<btCollisionObject> object;
    int objectLayer = 0;
    Vector3 syncedPosition;
    Quaternion syncedRotation{0, 0, 0, 0};
    uint64_t syncedChanges = ~0ull;  // the transform's change count at the last sync
};

struct BodyRecord {
    static BodyRecord* Of(const Rigidbody* rb) { return rb->record_; }
    Rigidbody* rb = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> children;  // compound child order
    std::vector<ColliderRecord*> triggers;
    std::vector<WheelCollider*> wheels;
    bool inWorld = false;
    bool kinematic = false;
    float mass = 0;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool neverSleep = false;
    Vector3 inertia{1, 1, 1};  // principal, local
    int depth = 0;
    Vector3 writtenPosition;
    Quaternion writtenRotation{0, 0, 0, 0};
    // The transform's change count when the written pose was taken from it: while it holds, the
    // transform still stands there and need not be read back.
    uint64_t writtenChanges = ~0ull;
    Vector3 heldEuler;  // the angles a rotation freeze holds, from when it was set or the body was moved
    Vector3 stepVelocity;  // going into the last step, for impacts
    bool pushedByScripts = false;  // this step's forces came from more than its own wheels
};

struct JointRecord {
    static JointRecord* Of(const Joint* j) { return j->record_; }
    Joint* joint = nullptr;
    uint64_t id = 0;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    bool framed = false;
    Vector3 anchorInB;           // connected object's space (world when no body)
    Quaternion relativeRotation;  // this object's rotation in the connected one's frame at creation
};

// One overlapping pair of colliders, keyed by their ids (smaller first).
struct ContactPair {
    std::pair<uint64_t, uint64_t> key;
    Weak<Collider> a;
    Weak<Collider> b;
    bool trigger = false;
};

// A pair touching in this step, and what it saw (physics_world_contacts.cpp).
struct ContactTouch {
    std::pair<uint64_t, uint64_t> key;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // seen from a; normals point towards a
    Vector3 impulse;                     // on a
};

// One enter, stay or exit call to send, in order: a touch's index, or for an exit the pair.
struct ContactCall {
    enum class Phase { Enter, Stay, Exit } phase;
    bool trigger;
    Weak<Collider> a;
    Weak<Collider> b;
    int touch = -1;
};

// Bullet's world, less the second refresh of bounds the step has already set: a kinematic body or
// a body's trigger moved before the step has its bounds refreshed at once (the wheels' rays meet it
// where it now is), and nothing moves it again before Bullet's collision pass, which would refresh
// every awake object's bounds anew. Such an object carries this step's stamp.
class StepWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Refreshes the bounds of a kinematic object moved before the step, and stamps it.
    void RefreshMovedBounds(btCollisionObject* object) {
        updateSingleAabb(object);
        object->setUserIndex3(stamp_);
    }
    // Each step's stamp is new (Bullet's default index is -1): no stamp outlives its step.
    void NextStamp() { stamp_ = stamp_ == INT32_MAX ? 0 : stamp_ + 1; }
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!(m_forceUpdateAllAabbs || object->isActive())) continue;
            if (object->getUserIndex3() == stamp_ && object->isStaticOrKinematicObject()) continue;
            updateSingleAabb(object);
        }
    }

private:
    int stamp_ = 0;
};

struct PhysicsWorld::State {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StepWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unique_ptr<btOverlapFilterCallback> filter;

    uint64_t nextId = 1;
    std::unordered_map<const Collider*, std::unique_ptr<ColliderRecord>> colliders;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyRecord>> bodies;
    std::unordered_map<const Joint*, std::unique_ptr<JointRecord>> joints;
    std::vector<BodyRecord*> bodyOrder;           // parents before children
    std::vector<ColliderRecord*> ownObjects;      // colliders with their own Bullet object
    bool dirty = false;
    bool layersDirty = false;
    // While the wheels run nothing can change the colliders: their queries skip Refresh.
    bool settled = false;

    // The pairs that touched in the last step, in the order of their keys.
    std::vector<ContactPair> pairs;
    // Trigger boxes found overlapping boxes in this step's narrowphase, which builds
    // no contact manifold for them: a trigger only needs to know that it overlaps.
    std::vector<std::pair<ColliderRecord*, ColliderRecord*>> triggerOverlaps;

    // Room the step reuses, so a race's steps allocate nothing once it has grown: the ray casts'
    // candidates, and this step's touches, contact points and calls (physics_world_contacts.cpp).
    std::vector<const btCollisionObject*> rayCandidates;
    std::vector<ContactTouch> touches;     // sorted by key; only the first touchCount hold this step's
    size_t touchCount = 0;
    std::vector<ContactCall> calls;
    std::vector<ContactPair> lastPairs;    // swapped with pairs each step
    Collision collision;                   // what a collision call hands over
    // A refresh's working lists (a breaking prop refreshes mid-race).
    std::vector<BodyRecord*> refreshBodies;
    std::vector<ColliderRecord*> refreshColliders;
    std::vector<JointRecord*> refreshJoints;

    ColliderRecord* Resolve(const btCollisionObject* object, int childIndex) const;
    BodyRecord* OwnerBody(const btCollisionObject* object) const;

    State();
};

// The layer a collider is filtered on.
inline int LayerOf(const ColliderRecord& rec) { return rec.collider->gameObject()->layer; }

// Shared by the building and the step (physics_world_bodies.cpp).
// The pose of a collider's shape in the world.
btTransform ShapePose(const ColliderRecord& rec);
// A rigid body's Bullet frame: its rotation, at its centre of mass.
btTransform BodyFrame(const Rigidbody* rb);
// Writes a body's kinematic flag, mass, freezes and sleep rule into Bullet.
void ApplyBodyFlags(BodyRecord& rec);
// Turning about the free axes in turn adds up to a slow turn about a frozen one (small pitches and
// rolls do not commute), so a frozen angle is put back after every step.
void HoldFrozenAngles(BodyRecord& rec);

// Shared by the registration and the step (physics_world.cpp).
// Wakes every sleeping body: what held one up may have moved or gone.
void WakeSleepers(PhysicsWorld::State& s);
