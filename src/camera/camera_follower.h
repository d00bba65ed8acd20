#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

// A plain follower: keeps its object at the offset from the target it had when it
// started, easing toward it every physics step. Placed on scene objects that trail a
// car without the full rig; lives as long as its object.
class CameraFollower : public Component {
public:
    Weak<GameObject> target;
    float speed = 10;
    Vector3 offset;

    static void Describe(Fields<CameraFollower>& f);

    void Start() override;
    void FixedUpdate() override;
};
