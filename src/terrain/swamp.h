#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A trigger zone of sticky mud, or lava that also burns the player's tyres: each
// vehicle is told once when it enters and once when it leaves. Placed in the
// level scene; lives with it.
class Swamp : public Component {
public:
    bool isLava = false;
    bool activateSystemPlayer = false;
    bool activateSystemBot = false;

    static void Describe(Fields<Swamp>& f);

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};
