#pragma once

#include "platform/engine/component.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

class CameraSoftMove;

// A trigger zone on a level that widened the view at set-up: the first time the
// player's car enters, the rig narrows back to the ordinary view. Placed in level
// scenes; finds the rig when it starts and acts once for the life of its scene.
class CameraOffsetLevelRevert : public Component {
public:
    Weak<CameraSoftMove> cameraSoftMove;
    bool used = false;

    static void Describe(Fields<CameraOffsetLevelRevert>& f);

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
};
