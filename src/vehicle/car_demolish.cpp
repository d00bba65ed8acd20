/*
 * Throws parts off a body and puts them back. Start records the local pose and kinematic flag of
 * the radiator, wing and bumper; Demolish frees and pushes them, and Reset restores what was
 * recorded. Start must therefore run before either of the others. The hood is not thrown, just
 * hidden and shown again.
 */
#include "vehicle/car_demolish.h"

#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

void CarDemolish::Describe(Fields<CarDemolish>& f) {
    f("firstTruck", &CarDemolish::firstTruck);
    f("classicCar", &CarDemolish::classicCar);
    f("destroyableCar", &CarDemolish::destroyableCar);
    f("car", &CarDemolish::car);
    f("radiator", &CarDemolish::radiator);
    f("krilo", &CarDemolish::krilo);
    f("kapot", &CarDemolish::kapot);
    f("bamper", &CarDemolish::bamper);
    f.Method("Demolish", &CarDemolish::Demolish);
    f.Method("Reset", &CarDemolish::Reset);
}

void CarDemolish::Start() {
    if (radiator) {
        radiatorKinematic = radiator->isKinematic;
        radiatorPosition = radiator->transform()->localPosition();
        radiatorRotation = radiator->transform()->localRotation();
    }
    if (krilo) {
        kriloKinematic = krilo->isKinematic;
        kriloPosition = krilo->transform()->localPosition();
        kriloRotation = krilo->transform()->localRotation();
    }
    if (bamper) {
        bamperKinematic = bamper->isKinematic;
        bamperPosition = bamper->transform()->localPosition();
        bamperRotation = bamper->transform()->localRotation();
    }
    // Comes after the wing's pose is saved; on such a body the wing stays hidden until Demolish.
    if (firstTruck) ShowClassic();
}

void CarDemolish::ShowClassic() {
    if (car && classicCar) car->mesh = classicCar;
    if (krilo) krilo->gameObject()->SetActive(false);
}

void CarDemolish::Throw(Rigidbody* part, Vector3 force, Vector3 torque) {
    if (!part) return;
    // Physics ignores forces on a kinematic body, so the flag has to be cleared before the pushes.
    part->isKinematic = false;
    part->AddForce(force);
    part->AddTorque(torque);
}

void CarDemolish::Demolish() {
    Throw(radiator, {3000, 600, 0}, {250000, 500000, 350000});
    // The wing was hidden by ShowClassic and must be active again before it is thrown.
    if (krilo && firstTruck) krilo->gameObject()->SetActive(true);
    Throw(krilo, {0, 0, -2000}, {150000, 250000, 1100000});
    if (kapot) kapot->gameObject()->SetActive(false);
    Throw(bamper, {3000, 1200, 0}, {350000, 1000000, 50000});
    if (firstTruck && car && destroyableCar) car->mesh = destroyableCar;
}

void CarDemolish::Restore(Rigidbody* part, bool kinematic, Vector3 position, Quaternion rotation) {
    if (!part) return;
    part->isKinematic = kinematic;
    // Both velocities are cleared, or a part whose saved flag is not kinematic would go on flying
    // and spinning from its start pose.
    part->SetVelocity(Vector3::zero);
    part->SetAngularVelocity(Vector3::zero);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalRotation(rotation);
}

void CarDemolish::Reset() {
    Restore(radiator, radiatorKinematic, radiatorPosition, radiatorRotation);
    Restore(krilo, kriloKinematic, kriloPosition, kriloRotation);
    Restore(bamper, bamperKinematic, bamperPosition, bamperRotation);
    if (kapot) kapot->gameObject()->SetActive(true);
    // Puts the classic mesh back and hides the wing again, undoing the swap made by Demolish.
    if (firstTruck) ShowClassic();
}
