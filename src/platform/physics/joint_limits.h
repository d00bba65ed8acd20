#pragma once

#include "platform/scene/field_registry.h"

// Hinge limits in degrees from the pose at creation; the joint bounces back with
// bounciness only when it meets a limit turning faster than bounceMinVelocity (rad/s).
struct JointLimits {
    float min = 0;
    float max = 0;
    float bounciness = 0;
    float bounceMinVelocity = 0.2f;

    static void Describe(Fields<JointLimits>& f) {
        f("min", &JointLimits::min);
        f("max", &JointLimits::max);
        f("bounciness", &JointLimits::bounciness);
        f("bounceMinVelocity", &JointLimits::bounceMinVelocity);
    }
};
