// The sun's shadow map: each camera's frame begins with the depth of every opaque lit caster as
// the sun sees the first stretch of that camera's view (ShadowView), which the lit program then
// compares against. Private to the renderer (includes GL); lives inside the Renderer, in its context.
#pragma once

#include <string>

#include <epoxy/gl.h>

#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/shadow_view.h"

class Camera;
class Material;

class ShadowPass {
public:
    // Texels along each side of the map.
    static constexpr int kSize = 1024;

    ShadowPass() = default;
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    bool Init(std::string& error);
    // Draws the map for `camera` (nothing without a sun or with the shadows switched off, and then
    // drawn() is false); leaves its own frame buffer bound.
    void Draw(const Camera& camera, Vector3 lightDirection, bool sun, GpuCache& cache, int& drawCalls);

    bool drawn() const { return drawn_; }
    const ShadowView& view() const { return view_; }
    GLuint map() const { return map_; }

    // The ground takes shadows but casts none unless its material says "_ShadowCaster" 1: it
    // covers most of the map, and the sun already darkens slopes that turn away from it.
    static bool CastsShadow(const Material& material);

private:
    bool EnsureMap();

    GlProgram depth_;
    GLuint fbo_ = 0, map_ = 0;
    bool failed_ = false;
    bool drawn_ = false;
    ShadowView view_;
};
