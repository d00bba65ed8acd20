#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A trigger zone of deep mud or water: while a vehicle is inside, its depth window
// drops, its fall check pauses and its splashes use the zone's water level.
// Placed in the level scene; keeps one active flag per vehicle from enter to exit.
class DeepHill : public Component {
public:
    bool useWater = false;
    bool customWaterLevel = false;
    float waterLevel = -2.5f;
    bool activateSystemPlayer = false;
    bool activateSystemBot = false;

    static void Describe(Fields<DeepHill>& f);

    // The water level handed to the vehicles unless the zone sets its own.
    static constexpr float DefaultWaterLevel = -2.5f;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};
