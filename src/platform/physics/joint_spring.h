#pragma once

#include "platform/scene/field_registry.h"

// A spring and damper; for a wheel, targetPosition is the rest point of the
// suspension, 0 fully extended to 1 fully compressed.
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;

    static void Describe(Fields<JointSpring>& f) {
        f("spring", &JointSpring::spring);
        f("damper", &JointSpring::damper);
        f("targetPosition", &JointSpring::targetPosition);
    }
};
