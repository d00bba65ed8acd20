// The detail images of the ground kinds a material names with "_Surface" (see material.h):
// tileable noise made in code the first time a kind is drawn, then kept for the process.
// RGB is a tint around mid-grey (128 leaves the material's colour as it is, 255 doubles it);
// alpha is the kind's mask: wetness (the sheen of wet mud and water), glow (lava), sparkle (snow).
// Plain CPU images, usable headless; the renderer asks for them, so headless runs never make them.
#pragma once

#include <memory>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

enum class SurfaceKind { None = 0, Dirt = 1, Mud = 2, WetMud = 3, Grass = 4, Rock = 5, Asphalt = 6, Snow = 7, Lava = 8, Water = 9 };

// How a kind is lit beside its image: metres one image covers on the ground, the sun's highlight
// (strength on the mask, or everywhere with maskedSpecular false; and its tightness), the bump's
// height in metres, and the glow added where the mask is full, lit or not.
struct SurfaceLook {
    float tile;
    float specular;
    bool maskedSpecular;
    float shininess;
    float bump;
    Color glow;
};

class SurfaceTextures {
public:
    static constexpr int kSize = 256;
    static constexpr int kKinds = 10;

    // The kind a "_Surface" value names; None for 0 and for numbers no kind has.
    static SurfaceKind KindOf(float surface);
    // The shared image of a kind (null for None), made on the first call.
    static std::shared_ptr<Texture> Get(SurfaceKind kind);
    static const SurfaceLook& Look(SurfaceKind kind);
    // A fresh image of a kind, the same every time.
    static std::shared_ptr<Texture> Make(SurfaceKind kind);
    // The sky's clouds: two fields of soft noise (red, green) that tile.
    static std::shared_ptr<Texture> Clouds();
};
