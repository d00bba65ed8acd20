#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A prop that spins about its own forward axis (a propeller, a windmill), smoothed against
// frame hitches. In level scenes; lives with its object.
class Rotate : public Component {
public:
    float rotateSpeed = 360;

    static void Describe(Fields<Rotate>& f);

    void Start() override;
    void Update() override;

private:
    // A collider turns with it (its own or one below): then it turns headless too, so what it
    // touches stays the same. A look alone turns only where someone can see it.
    bool carriesCollider_ = false;
};
