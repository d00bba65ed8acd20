/*
 * Applies a torque about the x axis to the player's rigidbody for two seconds after it enters.
 * OnTriggerEnter finds the body, starts the Roll routine and disarms the zone, which Start had
 * armed.
 */
#include "terrain/twist_zone.h"

#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void TwistZone::Describe(Fields<TwistZone>& f) {
    f("vector", &TwistZone::vector);
    f("active", &TwistZone::active);
    f("rb", &TwistZone::rb);
    f("forceRotate", &TwistZone::forceRotate);
    f("timeRotate", &TwistZone::timeRotate);
}

void TwistZone::Start() { active = true; }

void TwistZone::OnTriggerEnter(Collider* other) {
    if (!active || !other || !other->CompareTag("Player")) return;
    if (!rb) {
        Transform* parent = other->transform()->parent();
        rb = parent ? parent->gameObject()->GetComponent<Rigidbody>() : nullptr;
        // Leaves the zone armed, so a later collider with a rigidbody on its parent can still set
        // it off.
        if (!rb) return;
    }
    StartRoutine(Roll());
    active = false;
}

Routine TwistZone::Roll() {
    timeRotate = 0;
    while (timeRotate < 2) {
        timeRotate += Time::deltaTime;
        if (rb) {
            // Speed scales the torque up to 20 and no further: at 10 with vector 1 and a curve
            // value of 1 it is 11000. The curve is read over 0..1 for the two seconds, and the
            // sign of vector sets the direction.
            float s = Mathf::Clamp01(rb->velocity().magnitude() / 20);
            rb->AddTorque(Vector3(s * static_cast<float>(vector) * 22000 * forceRotate.Evaluate(timeRotate * 0.5f), 0, 0));
        }
        co_await Wait::Frames{1};
    }
}
