#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Transform;

// A plane that waits beside the track and flies across it (+Z) once the player's car passes a
// point along the track. In level scenes; finds the player's rig in the main scene when it starts.
class PlaneController : public Component {
public:
    float triggerPosition = 0;
    float speedPlane = 0;
    Transform* targetPlayer = nullptr;
    bool active = false;
    bool flight = false;

    static void Describe(Fields<PlaneController>& f);

    void Start() override;
    void Update() override;
};
