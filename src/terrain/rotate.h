#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A prop that spins about its own forward axis (a propeller, a windmill), smoothed against
// frame hitches. In level scenes; lives with its object.
class Rotate : public Component {
public:
    float rotateSpeed = 360;

    static void Describe(Fields<Rotate>& f);

    void Update() override;
};
