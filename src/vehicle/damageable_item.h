#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

// A dentable body part (bumper, radiator, light): three dented local poses, one of which the body
// destroyer picks on an impact. Lives on the part inside a body template; the destroyer's reset
// puts the part back to its start pose.
class DamageableItem : public Component {
public:
    Vector3 damageableStatePosition01;
    Vector3 damageableStatePosition02;
    Vector3 damageableStatePosition03;
    // Euler degrees.
    Vector3 damageableStateRotation01;
    Vector3 damageableStateRotation02;
    Vector3 damageableStateRotation03;

    static void Describe(Fields<DamageableItem>& f);

    void SetDamage();
};
