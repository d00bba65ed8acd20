#pragma once

#include "platform/physics/joint.h"

// Holds its body where it was against the connected body (or the world).
class FixedJoint : public Joint {
public:
    static void Describe(Fields<FixedJoint>& f);
};
