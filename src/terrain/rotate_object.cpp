#include "terrain/rotate_object.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace {
// The unit axis of each RotateAxis value, by its number.
constexpr Vector3 kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}  // namespace

void RotateObject::Describe(Fields<RotateObject>& f) {
    f("speedRotate", &RotateObject::speedRotate);
    f("axis", &RotateObject::axis);
}

void RotateObject::Update() {
    int index = static_cast<int>(axis);
    if (index < 0 || index > 2) return;
    transform()->Rotate(kAxes[index] * (speedRotate * Time::deltaTime));
}
