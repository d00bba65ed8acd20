#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A roadside tree that turns and sizes itself at random when the level wakes, so one tree
// model makes a varied forest. On each tree of a level scene; no configured fields.
class TreesVariables : public Component {
public:
    static void Describe(Fields<TreesVariables>&) {}

    void Awake() override;

    static constexpr float MinScale = 2.6f, MaxScale = 3.3f;
};
