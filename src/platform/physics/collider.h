#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/physic_material.h"
#include "platform/scene/field_registry.h"

class Rigidbody;
struct ColliderRecord;

// Base of every shape on a scene object. A collider belongs to the nearest
// enabled Rigidbody on its object or above it (a compound body), or is static.
// Registered with the running PhysicsWorld while enabled; the world builds the
// Bullet shape from the collider's fields then, so change them before enabling.
class Collider : public Component {
public:
    bool isTrigger = false;
    PhysicMaterial material;

    static void Describe(Fields<Collider>& f);

    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider, as Bullet sees it now.
    void GetBounds(Vector3& min, Vector3& max) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Wheel colliders take part in queries and callbacks as members of their
    // body but carry no shape.
    virtual bool HasShape() const { return true; }

private:
    friend class PhysicsWorld;
    friend struct ColliderRecord;
    ColliderRecord* record_ = nullptr;
};
