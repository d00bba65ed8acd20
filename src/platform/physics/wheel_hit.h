#pragma once

#include "platform/engine/math.h"

class Collider;

// Where a grounded wheel touches: the ground collider, contact point and normal,
// the load (force), tyre directions and slips of the last step.
struct WheelHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0;
    float forwardSlip = 0;
    float sidewaysSlip = 0;
};
