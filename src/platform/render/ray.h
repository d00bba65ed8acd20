// A half-line in world space, as Camera::ScreenPointToRay returns it. Plain value.
#pragma once

#include "platform/engine/math.h"

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
