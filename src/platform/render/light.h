// The sun: a directional light shining along its transform's forward axis, with
// colour and intensity; it casts the shadows. Scene files also set the scene-wide RenderSettings
// (ambient, fog, sky, shadows) on this component. The renderer uses the first enabled Light.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

class Light : public Component {
public:
    ~Light() override;

    Color color = Color::white;
    float intensity = 1;

    static void Describe(Fields<Light>& f);

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled light, or null.
    static Light* main();
    Vector3 direction() const { return transform()->forward(); }

private:
    static std::vector<Light*>& All();
};
