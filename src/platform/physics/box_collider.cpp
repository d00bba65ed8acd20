/*
 * Registers the box's centre and size after the fields inherited from Collider.
 */
#include "platform/physics/box_collider.h"

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.Inherit<Collider>();
    f("center", &BoxCollider::center);
    f("size", &BoxCollider::size);
}
