#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

enum class RotateAxis : int32_t { X = 0, Y = 1, Z = 2 };

// A prop that spins slowly about one of its own axes (a sign, a wheel on a post). In level
// scenes; lives with its object.
class RotateObject : public Component {
public:
    float speedRotate = 5;
    RotateAxis axis = RotateAxis::X;

    static void Describe(Fields<RotateObject>& f);

    void Start() override;
    void Update() override;

private:
    // A collider turns with it (its own or one below): then it turns headless too, so what it
    // touches stays the same. A look alone turns only where someone can see it.
    bool carriesCollider_ = false;
};
