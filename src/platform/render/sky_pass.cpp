/*
 * Draws the sky as one static grid of triangles over the whole of clip space. Init builds the
 * program first and then uploads the grid, and Draw reuses both, changing only uniforms and GL
 * state. Init must have succeeded before Draw, and the destructor needs the same GL context
 * current because it deletes the GL objects.
 */
#include "platform/render/sky_pass.h"

#include <algorithm>
#include <vector>

#include "platform/engine/time.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer_shaders.h"
#include "platform/render/surface_textures.h"

namespace {
// Cells across and down the screen: fine enough for the clouds' soft shapes, worked out per vertex.
constexpr int kColumns = 27, kRows = 58;
}  // namespace

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

bool SkyPass::Init(std::string& error) {
    // Returns before any GL buffer exists, so after a failure both names are still 0, which
    // glDelete* ignores.
    if (!program_.Build(kShaderSkyVertex, kShaderSkyFragment, {"aPosition"}, error)) return false;
    std::vector<float> grid;
    // Each cell takes two triangles of three x, y corners, 12 floats: 27 * 58 * 12 = 18792 floats,
    // or 9396 vertices.
    grid.reserve(static_cast<size_t>(kColumns) * kRows * 12);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            // A cell's right edge uses the same expression as its neighbour's left edge, so no
            // cracks open between them.
            float x0 = -1 + 2.0f * col / kColumns, x1 = -1 + 2.0f * (col + 1) / kColumns;
            float y0 = -1 + 2.0f * row / kRows, y1 = -1 + 2.0f * (row + 1) / kRows;
            grid.insert(grid.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    vertexCount_ = static_cast<GLsizei>(grid.size() / 2);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void SkyPass::Draw(const Matrix4x4& viewProjection, Vector3 lightDirection, const Color& lightColor, GpuCache& cache) {
    glEnable(GL_DEPTH_TEST);
    // The cleared depth equals the far plane's, so GL_LESS would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uInverseViewProjection", viewProjection.inverse());
    program_.Set("uSkyColor", RenderSettings::skyColor);
    program_.Set("uSkyHorizon", RenderSettings::skyHorizonColor);
    program_.Set("uLightColor", lightColor);
    program_.Set("uLightDir", lightDirection);
    program_.Set("uCloudCover", std::clamp(RenderSettings::cloudCover, 0.0f, 1.0f));
    program_.Set("uTime", Time::unscaledTime);
    // The sampler takes the unit's number, which must match GL_TEXTURE2 below.
    program_.Set("uClouds", 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, cache.Texture(*SurfaceTextures::Clouds()));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
    // glClear obeys the depth mask too, so leaving it off would keep the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}
