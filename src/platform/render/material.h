// How a MeshRenderer's surface looks: colour, optional texture (possibly a CPU
// render texture that game code rewrites every frame), transparency and named
// float and colour properties ("_Intensity", "_EmissionColor"). Shared through
// shared_ptr by the renderers that use it; plain data, usable headless.
//
// Properties the renderer reads: "_Color" (= color), "_EmissionColor" (added after
// lighting), "_Intensity" (multiplies the lit colour, default 1), "_Unlit" (1: no
// lighting or fog), "_Cutoff" (alpha below it is discarded), and the named texture
// "_HeightMap": its red channel (1 = untouched) lowers the surface by "_HeightDepth"
// along its normals and darkens it towards "_HeightShade" (default 0.55) where low.
// "_Surface" names the ground kind drawn with its own detail over the colour (SurfaceKind: 1 dirt,
// 2 mud, 3 wet mud, 4 grass, 5 rock, 6 asphalt, 7 snow, 8 lava, 9 water; 0 or absent: plain), mapped
// by world position; water also ripples and mirrors the sky. "_ShadowCaster" (1 or 0) says whether
// it casts the sun's shadow: by default everything opaque and lit does except the ground kinds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

class Material {
public:
    Color color = Color::white;
    std::shared_ptr<Texture> texture;
    Vector2 textureScale = Vector2::one;
    Vector2 textureOffset = Vector2::zero;
    // Drawn after the opaque objects, far to near, blended, without depth writes.
    bool transparent = false;

    void SetFloat(std::string_view name, float value);
    // The default when the material has no such property.
    float GetFloat(std::string_view name, float defaultValue = 0) const;
    bool HasFloat(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    // "_Color" is the main colour; others default to clear.
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    // Textures beside the main one, by name; null when the material has none.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};
