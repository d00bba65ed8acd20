#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A coin on the track: the player's vehicle picks it up once, adding one to the race's collected
// coins, with the coin sound. On a trigger volume in level scenes; fresh with every level load.
class MoneyBonus : public Component {
public:
    bool activateSystemPlayer = false;

    static void Describe(Fields<MoneyBonus>& f);

    void OnTriggerEnter(Collider* other) override;
};
