#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// A mud surface whose vertices other code moves: its normals are recomputed every physics step
// so the light follows the ruts. Beside the surface's MeshRenderer; no configured fields.
class MudRecalculateNormals : public Component {
public:
    static void Describe(Fields<MudRecalculateNormals>&) {}

    void FixedUpdate() override;
};
