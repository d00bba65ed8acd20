/*
 * Registers the grid's sample counts, size and heights after the fields inherited from Collider.
 */
#include "platform/physics/height_field_collider.h"

void HeightFieldCollider::Describe(Fields<HeightFieldCollider>& f) {
    f.Inherit<Collider>();
    f("width", &HeightFieldCollider::width);
    f("depth", &HeightFieldCollider::depth);
    f("size", &HeightFieldCollider::size);
    f("heights", &HeightFieldCollider::heights);
}
