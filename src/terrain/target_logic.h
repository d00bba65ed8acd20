#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Transform;

// A marker that runs five units ahead of the player's car along the track, for the level's
// props to look at. In level scenes; moves `target` (its own object when none is set).
class TargetLogic : public Component {
public:
    bool init = false;
    Transform* target = nullptr;

    static void Describe(Fields<TargetLogic>& f);

    void Start() override;
    void FixedUpdate() override;

    static constexpr float Lead = 5;
};
