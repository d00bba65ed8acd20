#pragma once

#include "platform/engine/math.h"

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One hit of a ray cast. textureCoord is set on mesh and height-field colliders
// only (barycentric UVs of the hit triangle); (0, 0) elsewhere.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Vector2 textureCoord;
    int triangleIndex = -1;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};
