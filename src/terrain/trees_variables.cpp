/*
 * Replaces the object's local rotation with a random yaw and its scale with one random factor for
 * all three axes.
 */
#include "terrain/trees_variables.h"

#include "platform/engine/random.h"
#include "platform/engine/transform.h"

void TreesVariables::Awake() {
    transform()->SetLocalRotation(Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
    float scale = Random::Range(MinScale, MaxScale);
    transform()->SetLocalScale(Vector3(scale, scale, scale));
}
