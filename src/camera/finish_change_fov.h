#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A trigger zone before a level's finish that zooms the main camera out to its widest
// angle the first time the player's car enters. Placed in level scenes; it acts once
// and then stays quiet for the life of its scene.
class FinishChangeFOV : public Component {
public:
    bool used = false;

    static void Describe(Fields<FinishChangeFOV>& f);

    void OnTriggerEnter(Collider* other) override;
};
