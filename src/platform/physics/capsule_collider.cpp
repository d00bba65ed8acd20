/*
 * Registers the capsule's centre, radius, height and direction after the fields inherited from
 * Collider.
 */
#include "platform/physics/capsule_collider.h"

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    f.Inherit<Collider>();
    f("center", &CapsuleCollider::center);
    f("radius", &CapsuleCollider::radius);
    f("height", &CapsuleCollider::height);
    f("direction", &CapsuleCollider::direction);
}
