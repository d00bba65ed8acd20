#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/material.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"

class Camera;

// The crowd's brightness, the fog and the sky of the loaded level's biome: dim red haze over
// lava, bright blue elsewhere. In the main scene beside the crowd; the level set-up calls
// SetColorPeopleBiom each time a level wakes. Without a configured camera it colours the main one.
class PeopleBiomColor : public Component {
public:
    Camera* cam = nullptr;
    std::vector<std::shared_ptr<Material>> materialsPeople;

    static void Describe(Fields<PeopleBiomColor>& f);

    void SetColorPeopleBiom(int biomIndex);

    static constexpr int LavaBiom = 3;
    // Crowd "_Intensity", fog and camera background: the lava biome, then every other one.
    struct BiomLook {
        float intensity;
        Color fog;
        Color background;
    };
    static constexpr BiomLook kLava{1.8f, {0.245283f, 0.1932182f, 0.1952207f, 1}, {0.226f, 0.204f, 0.219f, 1}};
    static constexpr BiomLook kDaylight{2.5f, {0.514f, 0.9216f, 1, 1}, {0.514f, 0.922f, 1, 0}};
};
