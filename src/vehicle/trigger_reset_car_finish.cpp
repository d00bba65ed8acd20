/*
 * Straightens a vehicle some time after it enters the zone. OnTriggerEnter remembers the vehicle
 * and starts a routine that resets its rotation and sideways position.
 */
#include "vehicle/trigger_reset_car_finish.h"

#include "platform/physics/collider.h"
#include "platform/scene/field_registry.h"

void TriggerResetCarFinish::Describe(Fields<TriggerResetCarFinish>& f) {
    f("car", &TriggerResetCarFinish::car);
    f("active", &TriggerResetCarFinish::active);
}

void TriggerResetCarFinish::Start() { active = true; }

void TriggerResetCarFinish::OnTriggerEnter(Collider* other) {
    if (!active || !other || !other->CompareTag("Player")) return;
    // The vehicle is the collider's parent; a collider on the vehicle's root is the vehicle itself.
    Transform* parent = other->transform()->parent();
    car = parent ? parent->gameObject() : other->gameObject();
    // Cleared before the wait, so another collider of the same vehicle cannot start a second
    // routine.
    active = false;
    StartRoutine(StraightenLater());
}

Routine TriggerResetCarFinish::StraightenLater() {
    co_await Wait::Seconds(2);
    // The vehicle may be destroyed during the wait; the weak reference then yields null.
    GameObject* vehicle = car.get();
    if (!vehicle) co_return;
    Transform* t = vehicle->transform();
    t->SetLocalRotation(Quaternion::Euler(0, -270, 0));
    Vector3 p = t->localPosition();
    // Only z is reset; x and y stay as they are.
    p.z = 0;
    t->SetLocalPosition(p);
}
