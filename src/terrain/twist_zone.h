#pragma once

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/scene/field_registry.h"

class Rigidbody;

// A single-use trigger zone that rolls the player's vehicle once about the track
// axis, harder the faster it goes. Placed in the level scene; works until the
// scene is loaded again.
class TwistZone : public Component {
public:
    int vector = 1;
    bool active = false;
    Rigidbody* rb = nullptr;
    Curve forceRotate;
    float timeRotate = 0;

    static void Describe(Fields<TwistZone>& f);

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

private:
    Routine Roll();
};
