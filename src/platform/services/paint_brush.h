#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

// A paint sphere: every frame it splats its colour into each paintable texture it touches
// (a wheel throwing dirt onto the body). Sits on any object, usually a wheel; game code sets
// its colour. Lives with its object.
class PaintBrush : public Component {
public:
    Color color = Color::black;
    float radius = 0.5f;
    // Opacity of one splat at the centre.
    float strength = 0.25f;
    // Seconds between splats; 0 paints every frame.
    float interval = 0.1f;

    // False while nothing draws (headless runs): the brushes then leave the textures alone.
    static inline bool paint = true;

    static void Describe(Fields<PaintBrush>& f);

    void LateUpdate() override;
    // Splats once into every paintable texture in reach; how many it reached.
    int Paint();

private:
    float sinceLast_ = 0;
};
