/*
 * On each physics step, pushes the body up at the float points that are under the surface. Forces
 * act at the points themselves, so uneven immersion also turns the body.
 */
#include "terrain/buoyancy_log.h"

#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

void BuoyancyLog::Describe(Fields<BuoyancyLog>& f) {
    f("_transform", &BuoyancyLog::_transform);
    f("_rb", &BuoyancyLog::_rb);
}

void BuoyancyLog::FixedUpdate() {
    if (!_rb) return;
    for (Transform* point : _transform) {
        if (!point) continue;
        Vector3 p = point->position();
        if (p.y >= Surface) continue;
        // The push stops growing one unit down: a point at y = -1.1 gets 1200, one at -3 gets
        // 2000.
        float force = Mathf::Lerp(MinForce, MaxForce, Mathf::Clamp01(Surface - p.y));
        _rb->AddForceAtPosition(Vector3::up * force, p);
    }
}
