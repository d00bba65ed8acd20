// The sky a camera that clears to it shows: a fine grid over the whole screen at the far plane,
// coloured per vertex by the sky's program (horizon to zenith, the sun's glow, clouds), drawn
// after the opaque objects where they left the far depth. Private to the renderer (includes GL);
// lives inside the Renderer, in its context. Owns its program and the grid's buffers.
#pragma once

#include <string>

#include <epoxy/gl.h>

#include "platform/engine/math.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Init(std::string& error);
    void Draw(const Matrix4x4& viewProjection, Vector3 lightDirection, const Color& lightColor, GpuCache& cache);

private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    GLsizei vertexCount_ = 0;
};
