#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/texture.h"
#include "platform/scene/field_registry.h"

class MeshRenderer;

// A dirt layer painted onto a surface: a CPU texture that starts white and that brushes splat
// their colour into, shown as the texture of the MeshRenderer on the same object (so it tints the
// material's colour). Sits on a renderer's object; registered while enabled so brushes find it.
// The texture lives as long as the component.
class PaintableTexture : public Component {
public:
    int textureSize = 128;

    static void Describe(Fields<PaintableTexture>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Texture> texture() const { return texture_; }
    // Back to clean.
    void ClearTexture();
    // Blends color into the disc of uvRadius around uv by strength (0..1) at the centre, fading
    // to nothing at the edge. uv is 0..1 over the texture.
    void PaintUv(Vector2 uv, float uvRadius, Color color, float strength);
    // Paints where a sphere at a world point of world radius meets the surface's box; false
    // when it does not reach it. The surface maps its length (local Z) to u and its height
    // (local Y) to v.
    bool PaintAt(Vector3 worldPoint, float radius, Color color, float strength);
    // How much of the texture is painted, 0..1 (tests, the driver).
    float Coverage() const;

    static const std::vector<PaintableTexture*>& all();

private:
    static std::vector<PaintableTexture*>& All();
    void Attach();

    std::shared_ptr<Texture> texture_;
    MeshRenderer* renderer_ = nullptr;
};
