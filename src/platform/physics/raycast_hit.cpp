/*
 * Answers which body and transform a ray hit from its collider, null without one.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
