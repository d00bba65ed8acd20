/*
 * Registers the sphere's fields by name, after those inherited from Collider.
 */
#include "platform/physics/sphere_collider.h"

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    f.Inherit<Collider>();
    f("center", &SphereCollider::center);
    f("radius", &SphereCollider::radius);
}
