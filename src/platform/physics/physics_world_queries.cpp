/*
 * Turns a ray into a list of shape hits and hands back either the nearest one or all of them by
 * distance. A request is first checked and normalised into a Query. The broadphase then gathers
 * objects whose bounds the ray crosses, and each of their shapes is filtered and tested alone,
 * boxes by exact arithmetic and the rest through Bullet. Both entry points call Refresh before
 * reading the world and share its candidate list, so one query must finish before the next begins
 * on the same world.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_state.h"

// Ray casts. Bullet's stock callbacks hit back faces and shapes that hold the
// ray's start; the engine's queries do not, so each candidate shape is tested
// here with our own filter.

namespace {

// Rays of "unlimited" range stop here, well past any level.
constexpr float kLongestRay = 100000;

// Into the world's own list, which keeps its room from query to query: every wheel casts each step.
struct Candidates : btBroadphaseRayCallback {
    explicit Candidates(std::vector<const btCollisionObject*>& list) : found(list) { found.clear(); }
    std::vector<const btCollisionObject*>& found;
    // Only bounds have been compared at this point, so an object listed here may still be missed
    // by the ray.
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Keeps the nearest front-facing hit on one shape. The caller sets pose, direction and terrain
// before the cast, since the normals are judged with them.
struct ShapeHit : btCollisionWorld::RayResultCallback {
    btTransform pose;
    btVector3 direction;
    bool terrain = false;
    btVector3 normal;
    int triangle = -1;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = r.m_hitNormalLocal;
        if (terrain && n.y() < 0) n = -n;  // a height field faces up whatever Bullet's winding
        if (!normalInWorldSpace) n = pose.getBasis() * n;
        // Returning the unchanged fraction leaves the search range as it was, so a front face
        // further along the ray can still be found.
        if (n.dot(direction) >= 0) return m_closestHitFraction;  // back face
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            // hasHit() looks at this pointer, so it is set only once a hit has been accepted.
            m_collisionObject = r.m_collisionObject;
            normal = n.normalized();
            triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        }
        return m_closestHitFraction;
    }
};

// The comparisons are strict, so a point exactly on the surface is not inside. Shapes other than
// box, sphere and capsule answer false; TestShape catches convex ones by their zero hit fraction
// instead.
bool Contains(const btCollisionShape* shape, const btTransform& pose, const btVector3& worldPoint) {
    btVector3 p = pose.invXform(worldPoint);
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return std::fabs(p.x()) < h.x() && std::fabs(p.y()) < h.y() && std::fabs(p.z()) < h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: return p.length() < static_cast<const btSphereShape*>(shape)->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            int axis = capsule->getUpAxis();
            btScalar half = capsule->getHalfHeight();
            btVector3 q = p;
            // The nearest point on the capsule's inner segment. With half 0.5 and radius 0.3, a
            // point on the axis at 0.7 clamps to 0.5 and lies 0.2 away, so it is inside.
            q[axis] = std::clamp(p[axis], -half, half);
            return (p - q).length() < capsule->getRadius();
        }
        default: return false;
    }
}

// One checked ray. The direction has unit length, so distances along it are world distances, and
// to is from plus direction times length.
struct Query {
    btVector3 from, to, direction;
    float length = 0;
    int mask = 0;
    bool hitTriggers = true;
    const Rigidbody* ignoreBody = nullptr;
};

// A ray against a box, exactly, in the box's own frame. Bullet's general convex cast stops short
// of a large box's face by up to centimetres, and differently from step to step, which shakes
// a wheel standing on it. The start inside the box, or on its face, is no hit.
bool RayBox(const Query& q, const btBoxShape& box, const btTransform& pose, float& distance, btVector3& normal) {
    // Each axis bounds the ray between two parallel faces; the ray is in the box from the latest
    // entry to the earliest exit. With h 1, start -3 and direction 1 on an axis, it enters at 2
    // and leaves at 4.
    btVector3 h = box.getHalfExtentsWithMargin();
    btVector3 o = pose.invXform(q.from);
    btVector3 d = pose.getBasis().transpose() * q.direction;
    float near = 0, far = q.length;
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, otherwise the axis sets no limit. This also avoids dividing by almost zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float enter = (-h[i] - o[i]) / d[i], leave = (h[i] - o[i]) / d[i];
        float face = -1;
        // Travelling towards the negative side meets the positive face first. From 3 with
        // direction -1 and h 1, the values come out as 4 and 2, so they swap and the normal points
        // to +1.
        if (enter > leave) {
            std::swap(enter, leave);
            face = 1;
        }
        if (enter > near) {
            near = enter;
            axis = i;
            side = face;
        }
        far = std::min(far, leave);
        if (near > far) return false;
    }
    // No entry lies ahead of the start, so the ray began inside or on a face.
    if (axis < 0) return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    distance = near;
    normal = pose.getBasis() * local;
    return true;
}

// Tests one shape at the given pose and writes out only on a hit. The cheap filters run before any
// geometry.
bool TestShape(const Query& q, ColliderRecord& rec, const btCollisionObject* object, const btTransform& pose, RaycastHit& out) {
    // The mask is shifted as unsigned so that a negative one, such as -1 for all layers, brings in
    // zeros. Mask 8 accepts layer 3, as 8 >> 3 leaves bit 0 set.
    if (!rec.shape || !((static_cast<unsigned>(q.mask) >> LayerOf(rec)) & 1u)) return false;
    if (rec.trigger && !q.hitTriggers) return false;
    // A body's triggers have Bullet objects of their own, so ForEachHit's check on body objects
    // does not cover them.
    if (rec.body && q.ignoreBody && rec.body->rb == q.ignoreBody) return false;
    const btCollisionShape* shape = rec.shape.get();
    if (shape->isConvex() && Contains(shape, pose, q.from)) return false;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        float distance = 0;
        btVector3 normal;
        if (!RayBox(q, *static_cast<const btBoxShape*>(shape), pose, distance, normal)) return false;
        out = RaycastHit{};
        out.distance = distance;
        out.point = FromBt(q.from + q.direction * distance);
        out.normal = FromBt(normal);
        out.collider = rec.collider;
        return true;
    }
    ShapeHit hit;
    hit.pose = pose;
    hit.direction = q.direction;
    hit.terrain = rec.heightField;
    // Without this flag Bullet turns a triangle's normal towards the ray, and ShapeHit could not
    // tell a back face from a front one.
    hit.m_flags = btTriangleRaycastCallback::kF_KeepUnflippedNormal;
    btTransform from(btQuaternion::getIdentity(), q.from), to(btQuaternion::getIdentity(), q.to);
    // The shape and pose are passed separately from the object, so a single child of a compound
    // can be cast against.
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object), shape, pose, hit);
    if (!hit.hasHit()) return false;
    // A convex hull that holds the start reports a hit at the very start.
    if (shape->isConvex() && hit.m_closestHitFraction <= 1e-6f) return false;
    // The caller reuses one RaycastHit for all shapes, so fields left from an earlier hit are
    // reset.
    out = RaycastHit{};
    out.distance = hit.m_closestHitFraction * q.length;
    out.point = FromBt(q.from + q.direction * out.distance);
    out.normal = FromBt(hit.normal);
    out.collider = rec.collider;
    if (rec.mesh && hit.triangle >= 0 && !rec.mesh->uvs.empty()) {
        const MeshData& mesh = *rec.mesh;
        size_t t = static_cast<size_t>(hit.triangle) * 3;
        uint32_t i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
        if (i0 < mesh.uvs.size() && i1 < mesh.uvs.size() && i2 < mesh.uvs.size()) {
            // Texture coordinates are blended by the hit's barycentric weights, worked out in the
            // shape's frame where rec.vertices lie. For a (0,0,0), b (1,0,0), c (0,1,0) and a hit
            // at (0.25,0.5,0), w1 is 0.25, w2 is 0.5 and w0 is the remaining 0.25.
            btVector3 local = pose.invXform(q.from + q.direction * out.distance);
            auto vertex = [&](uint32_t i) { return btVector3(rec.vertices[3 * i], rec.vertices[3 * i + 1], rec.vertices[3 * i + 2]); };
            btVector3 a = vertex(i0), b = vertex(i1), c = vertex(i2);
            btVector3 n = (b - a).cross(c - a);
            btScalar area = n.length2();
            // Here area is the squared length of the cross product. A triangle collapsed to a line
            // or point gives 0 and keeps the default coordinate.
            if (area > 0) {
                float w1 = static_cast<float>(((local - a).cross(c - a)).dot(n) / area);
                float w2 = static_cast<float>(((b - a).cross(local - a)).dot(n) / area);
                float w0 = 1 - w1 - w2;
                out.textureCoord = mesh.uvs[i0] * w0 + mesh.uvs[i1] * w1 + mesh.uvs[i2] * w2;
            }
        }
        out.triangleIndex = hit.triangle;
    } else if (rec.heightField) {
        // The coordinate is the hit's share of the field's size: local x 50 on a width of 200
        // gives 0.25. A zero size gives 0 rather than a division by zero.
        Vector3 local = rec.collider->transform()->InverseTransformPoint(out.point);
        Vector3 size = rec.heightFieldSize;
        out.textureCoord = Vector2(size.x != 0 ? local.x / size.x : 0, size.z != 0 ? local.z / size.z : 0);
    } else {
        out.triangleIndex = hit.triangle;
    }
    return true;
}

// Calls onHit once for each shape hit, in no order of distance. The hit passed is overwritten by
// the next shape, so onHit must copy it, and it must not start another query, which would clear
// the list being walked.
template <class F>
void ForEachHit(PhysicsWorld::State& s, const Query& q, F&& onHit) {
    Candidates candidates(s.rayCandidates);
    btVector3 dir = q.direction;
    // The broadphase reads these fields for its bounds tests, so they must be filled before
    // rayTest. A zero component takes a huge inverse instead of dividing by zero.
    candidates.m_rayDirectionInverse = btVector3(dir.x() == 0 ? BT_LARGE_FLOAT : 1 / dir.x(), dir.y() == 0 ? BT_LARGE_FLOAT : 1 / dir.y(),
                                                 dir.z() == 0 ? BT_LARGE_FLOAT : 1 / dir.z());
    for (int i = 0; i < 3; ++i) candidates.m_signs[i] = candidates.m_rayDirectionInverse[i] < 0;
    candidates.m_lambda_max = q.length;
    s.broadphase.rayTest(q.from, q.to, candidates);
    // Sorting by address brings repeats together so that unique can drop them; an object listed
    // twice would otherwise report its hits twice.
    std::sort(candidates.found.begin(), candidates.found.end());
    candidates.found.erase(std::unique(candidates.found.begin(), candidates.found.end()), candidates.found.end());
    RaycastHit hit;
    for (const btCollisionObject* object : candidates.found) {
        // The user index says which record type the user pointer holds, so it must be checked
        // before the cast.
        if (object->getUserIndex() == kColliderObject) {
            auto* rec = static_cast<ColliderRecord*>(object->getUserPointer());
            if (TestShape(q, *rec, object, object->getWorldTransform(), hit)) onHit(hit);
        } else if (object->getUserIndex() == kBodyObject) {
            auto* body = static_cast<BodyRecord*>(object->getUserPointer());
            if (q.ignoreBody && body->rb == q.ignoreBody) continue;
            for (size_t i = 0; i < body->children.size(); ++i) {
                // The child's world pose is the body's pose times its pose in the compound. This
                // relies on children and the compound's shapes sharing the same order.
                btTransform pose = object->getWorldTransform() * body->compound->getChildTransform(static_cast<int>(i));
                if (TestShape(q, *body->children[i], object, pose, hit)) onHit(hit);
            }
        }
    }
}

bool MakeQuery(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
               const Rigidbody* ignoreBody, Query& q) {
    Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (dir == Vector3::zero || !(maxDistance > 0)) return false;
    q.length = std::min(maxDistance, kLongestRay);
    q.from = ToBt(origin);
    q.direction = ToBt(dir);
    q.to = q.from + q.direction * q.length;
    q.mask = layerMask;
    q.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    q.ignoreBody = ignoreBody;
    return true;
}

}  // namespace

// Returns the nearest hit. When nothing is hit or the request is refused, hit keeps what the
// caller had in it.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) const {
    Refresh();
    Query q;
    if (!MakeQuery(origin, direction, maxDistance, layerMask, triggers, ignoreBody, q)) return false;
    bool found = false;
    ForEachHit(*state_, q, [&](const RaycastHit& h) {
        // The found test comes first because the caller's hit may hold any distance on entry. On
        // equal distances the earlier hit stays.
        if (!found || h.distance < hit.distance) hit = h;
        found = true;
    });
    return found;
}

// Gives at most one hit per collider shape, its nearest front face, so a body with several shapes
// can appear more than once. A refused request gives an empty list.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) const {
    Refresh();
    std::vector<RaycastHit> hits;
    Query q;
    if (!MakeQuery(origin, direction, maxDistance, layerMask, triggers, nullptr, q)) return hits;
    ForEachHit(*state_, q, [&](const RaycastHit& h) { hits.push_back(h); });
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}
