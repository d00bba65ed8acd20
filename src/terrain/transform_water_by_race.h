#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/render/mesh.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"

// A water surface that widens over the opponent's lane in races with the opponent, on every
// such level including the first rounds. Beside the water's MeshRenderer in level scenes.
class TransformWaterByRace : public Component {
public:
    std::shared_ptr<Mesh> waterForPvP;

    static void Describe(Fields<TransformWaterByRace>& f);

    void Awake() override;
};
