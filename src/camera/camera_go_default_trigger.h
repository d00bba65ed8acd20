#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A trigger zone on a bonus track that narrows the widened view early: the first time
// the player's car enters, the main camera's rig narrows back. Placed in level scenes;
// it acts once and then stays quiet for the life of its scene.
class CameraGoDefaultTrigger : public Component {
public:
    bool used = false;

    static void Describe(Fields<CameraGoDefaultTrigger>& f);

    void OnTriggerEnter(Collider* other) override;
};
