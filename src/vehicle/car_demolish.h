#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/mesh.h"
#include "platform/scene/field_registry.h"

class MeshRenderer;
class Rigidbody;

// Throws the radiator, a wing, the hood and the bumper off a body when its engine burns out.
// Sits on the body templates that can blow their engine; created and destroyed with the body.
class CarDemolish : public Component {
public:
    // The body swaps its whole mesh for a wrecked one.
    bool firstTruck = false;
    std::shared_ptr<Mesh> classicCar;
    std::shared_ptr<Mesh> destroyableCar;
    MeshRenderer* car = nullptr;
    Rigidbody* radiator = nullptr;
    Rigidbody* krilo = nullptr;
    Rigidbody* kapot = nullptr;
    Rigidbody* bamper = nullptr;
    bool radiatorKinematic = false;
    bool kriloKinematic = false;
    bool bamperKinematic = false;
    Vector3 radiatorPosition;
    Quaternion radiatorRotation;
    Vector3 kriloPosition;
    Quaternion kriloRotation;
    Vector3 bamperPosition;
    Quaternion bamperRotation;

    static void Describe(Fields<CarDemolish>& f);

    void Start() override;
    void Demolish();
    void Reset();

private:
    static void Throw(Rigidbody* part, Vector3 force, Vector3 torque);
    static void Restore(Rigidbody* part, bool kinematic, Vector3 position, Quaternion rotation);
    void ShowClassic();
};
