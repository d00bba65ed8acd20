#pragma once
// Hides its own object as soon as it is created, for panels that are laid out visible in a scene
// but must start hidden. Placed by scenes and templates.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class HideInStart : public Component {
public:
    static void Describe(Fields<HideInStart>& f);

    void Awake() override;
};
