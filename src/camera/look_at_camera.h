#pragma once

#include "platform/engine/component.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

// A billboard: turns its object every frame so that its forward axis points at the
// configured camera object. Placed on scene props (labels, sprites); lives as long
// as its object.
class LookAtCamera : public Component {
public:
    Weak<GameObject> cam;

    static void Describe(Fields<LookAtCamera>& f);

    void Update() override;
};
