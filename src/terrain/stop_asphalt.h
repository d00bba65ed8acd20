#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A trigger zone at the end of an asphalt stretch: the player's vehicle leaves
// asphalt mode there and the ground probe takes over. Placed in the level scene.
class StopAsphalt : public Component {
public:
    static void Describe(Fields<StopAsphalt>& f);

    void OnTriggerEnter(Collider* other) override;
};
