#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"

// One spectator's clothes: a random material of the variants when the level starts. Beside the
// spectator's MeshRenderer in level scenes; lives with it.
class SetRandomPeopleMaterial : public Component {
public:
    std::vector<std::shared_ptr<Material>> materialVariants;

    static void Describe(Fields<SetRandomPeopleMaterial>& f);

    void Start() override;
};
