/*
 * Turns the object each frame about the axis chosen in the scene, except in headless runs where
 * Start found no collider.
 */
#include "terrain/rotate_object.h"

#include "platform/engine/application.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace {
// The unit axis of each RotateAxis value, by its number.
constexpr Vector3 kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}  // namespace

void RotateObject::Describe(Fields<RotateObject>& f) {
    f("speedRotate", &RotateObject::speedRotate);
    f("axis", &RotateObject::axis);
}

void RotateObject::Start() { carriesCollider_ = gameObject()->GetComponentInChildren<Collider>(true) != nullptr; }

void RotateObject::Update() {
    if (Application::isHeadless && !carriesCollider_) return;
    int index = static_cast<int>(axis);
    // The axis is a described field and may hold a number outside the enum; unchecked, it would
    // index past the three entries of kAxes.
    if (index < 0 || index > 2) return;
    transform()->Rotate(kAxes[index] * (speedRotate * Time::deltaTime));
}
