#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/png_file.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer_shaders.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/window.h"

namespace {

struct SpriteVertex {
    float position[3];
    float uv[2];
    float color[4];
};

SpriteVertex MakeVertex(Vector3 p, Vector2 uv, const Color& c) { return {{p.x, p.y, p.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}}; }

// The six planes of a view-projection's frustum, to skip renderers out of sight.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& vp) {
        Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    bool Sees(Vector3 c, float radius) const {
        for (const Vector4& p : planes) {
            float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius * length) return false;
        }
        return true;
    }
};

struct DrawItem {
    MeshRenderer* renderer;
    const Matrix4x4* model;
    float distance;
};

}  // namespace

struct Renderer::Gl {
    Window& window;
    std::string error;
    GlProgram lit, sprite;
    GpuCache cache;
    // Streamed vertices go to a fresh buffer per draw: rewriting a buffer that a
    // queued draw still reads makes software GL finish the whole frame first.
    std::vector<std::pair<GLuint, GLuint>> streamPool;  // vao, vbo
    size_t streamNext = 0;
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint smallFbo = 0, smallColor = 0;
    int fboWidth = 0, fboHeight = 0, smallWidth = 0, smallHeight = 0;
    bool frameDrawn = false;
    Texture white{1, 1};
    Texture dot{32, 32};
    std::vector<SpriteVertex> stream;
    std::vector<DrawItem> transparent;
    Stats stats;

    explicit Gl(Window& w) : window(w) {}
    ~Gl() {
        for (auto [vao, vbo] : streamPool) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
        }
        glDeleteFramebuffers(1, &sceneFbo);
        glDeleteRenderbuffers(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        glDeleteFramebuffers(1, &smallFbo);
        glDeleteRenderbuffers(1, &smallColor);
    }

    bool Init() {
        if (!lit.Build(kShaderLitVertex, kShaderLitFragment, {"aPosition", "aNormal", "aUv", "aColor"}, error) ||
            !sprite.Build(kShaderSpriteVertex, kShaderSpriteFragment, {"aPosition", "aUv", "aColor"}, error))
            return false;
        // Particles are soft round blobs.
        for (int y = 0; y < dot.height(); ++y)
            for (int x = 0; x < dot.width(); ++x) {
                float dx = (x + 0.5f) / dot.width() * 2 - 1, dy = (y + 0.5f) / dot.height() * 2 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                dot.SetPixel(x, y, 255, 255, 255, static_cast<uint8_t>(std::min(1.0f, a * 2.5f) * 255));
            }
        dot.MarkDirty();
        return true;
    }

    void EnsureTargets(int w, int h) {
        if (w == fboWidth && h == fboHeight && sceneFbo) return;
        if (!sceneFbo) {
            glGenFramebuffers(1, &sceneFbo);
            glGenRenderbuffers(1, &sceneColor);
            glGenRenderbuffers(1, &sceneDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("render: the off-screen frame buffer is incomplete");
        fboWidth = w;
        fboHeight = h;
        frameDrawn = false;
    }

    void BindTexture(const Texture* texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache.Texture(texture ? *texture : white));
    }

    // Uploads `stream` into the next buffer of the pool and leaves it bound.
    void UploadStream() {
        if (streamNext == streamPool.size()) {
            GLuint vao = 0, vbo = 0;
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
            streamPool.push_back({vao, vbo});
        }
        auto [vao, vbo] = streamPool[streamNext++];
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(SpriteVertex)), stream.data(), GL_STREAM_DRAW);
    }

    void FlushStream() {
        if (stream.empty()) return;
        UploadStream();
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream.size()));
        ++stats.drawCalls;
        stream.clear();
    }

    void Clear(const Camera& camera) {
        glDepthMask(GL_TRUE);
        switch (camera.clearFlags) {
            case CameraClearFlags::SolidColor: {
                const Color& c = camera.backgroundColor;
                glClearColor(c.r, c.g, c.b, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                break;
            }
            case CameraClearFlags::Skybox:
                // The sky itself is drawn after the opaque objects, where they left the far depth.
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
            case CameraClearFlags::Nothing: break;
        }
    }

    // A vertical blend from the horizon up, at the far plane: only where nothing opaque was drawn.
    void DrawSky() {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        sprite.Use();
        sprite.Set("uMvp", Matrix4x4::identity);
        sprite.Set("uHasTexture", 0.0f);
        const Color& top = RenderSettings::skyColor;
        const Color& low = RenderSettings::skyHorizonColor;
        for (Vector3 p : {Vector3(-1, -1, 1), Vector3(1, -1, 1), Vector3(1, 1, 1), Vector3(-1, -1, 1), Vector3(1, 1, 1), Vector3(-1, 1, 1)})
            stream.push_back(MakeVertex(p, Vector2::zero, p.y > 0 ? top : low));
        FlushStream();
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    void DrawMesh(MeshRenderer& r, const Matrix4x4& model, const Matrix4x4& viewProjection) {
        const GpuCache::GpuMesh& g = cache.Mesh(*r.mesh);
        if (g.indexCount == 0) return;
        const Material& m = *r.material;
        lit.Set("uMvp", viewProjection * model);
        lit.Set("uModel", model);
        lit.Set("uNormalMatrix", model.inverse().transpose());
        lit.Set("uColor", m.color);
        lit.Set("uEmission", m.GetColor("_EmissionColor"));
        lit.Set("uIntensity", m.GetFloat("_Intensity", 1));
        lit.Set("uUnlit", m.GetFloat("_Unlit", 0));
        lit.Set("uCutoff", m.GetFloat("_Cutoff", 0));
        lit.Set("uTexST", Vector4(m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y));
        lit.Set("uHasTexture", m.texture ? 1.0f : 0.0f);
        if (m.texture) BindTexture(m.texture.get());
        std::shared_ptr<Texture> heightMap = m.GetTexture("_HeightMap");
        lit.Set("uHasHeightMap", heightMap ? 1.0f : 0.0f);
        if (heightMap) {
            lit.Set("uHeightDepth", m.GetFloat("_HeightDepth", 0));
            lit.Set("uHeightShade", m.GetFloat("_HeightShade", 0.55f));
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, cache.Texture(*heightMap));
            glActiveTexture(GL_TEXTURE0);
        }
        // A mirroring scale turns the winding over.
        glFrontFace(model.determinant() < 0 ? GL_CCW : GL_CW);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += g.indexCount / 3;
    }

    void DrawScene(const Camera& camera, const Matrix4x4& viewProjection) {
        Frustum frustum(viewProjection);
        Vector3 eye = camera.transform()->position();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        lit.Use();
        lit.Set("uTexture", 0);
        lit.Set("uHeightMap", 1);
        lit.Set("uCameraPos", eye);
        Light* sun = Light::main();
        lit.Set("uLightDir", sun ? sun->direction().normalized() : Vector3(0, -1, 0));
        lit.Set("uLightColor", sun ? sun->color * sun->intensity : Color::black);
        lit.Set("uAmbient", RenderSettings::ambientLight);
        lit.Set("uFogColor", RenderSettings::fogColor);
        lit.Set("uFog", Vector3(RenderSettings::fog ? 1.0f : 0.0f, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
        transparent.clear();
        for (MeshRenderer* r : MeshRenderer::allRenderers()) {
            if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->vertices.empty() || !camera.Renders(r->gameObject()->layer)) continue;
            const Matrix4x4& model = r->transform()->localToWorldMatrix();
            const Bounds& b = r->mesh->bounds();
            Vector3 s = r->transform()->lossyScale();
            float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            Vector3 center = model.MultiplyPoint3x4(b.center);
            if (!frustum.Sees(center, b.extents.magnitude() * scale)) {
                ++stats.culled;
                continue;
            }
            if (r->material->transparent) {
                transparent.push_back({r, &model, (center - eye).sqrMagnitude()});
                continue;
            }
            DrawMesh(*r, model, viewProjection);
        }
        if (camera.clearFlags == CameraClearFlags::Skybox) {
            DrawSky();
            lit.Use();
        }
        if (!transparent.empty()) {
            std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const DrawItem& item : transparent) DrawMesh(*item.renderer, *item.model, viewProjection);
            glDepthMask(GL_TRUE);
        }
        glFrontFace(GL_CW);
        DrawParticles(camera, viewProjection);
    }

    void DrawParticles(const Camera& camera, const Matrix4x4& viewProjection) {
        Vector3 right = camera.transform()->right(), up = camera.transform()->up();
        for (ParticleSystem* ps : ParticleSystem::allSystems()) {
            if (!ps->isActiveAndEnabled() || ps->particles().empty() || !camera.Renders(ps->gameObject()->layer)) continue;
            for (const Particle& p : ps->particles()) {
                float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                float half = 0.5f * p.size * Mathf::LerpUnclamped(1, ps->endSizeMultiplier, life);
                Color c = p.color;
                if (ps->fadeOut) c.a *= 1 - life;
                Vector3 r = right * half, u = up * half;
                SpriteVertex q[4] = {MakeVertex(p.position - r - u, {0, 0}, c), MakeVertex(p.position + r - u, {1, 0}, c),
                                     MakeVertex(p.position + r + u, {1, 1}, c), MakeVertex(p.position - r + u, {0, 1}, c)};
                for (int i : {0, 1, 2, 0, 2, 3}) stream.push_back(q[i]);
                ++stats.particles;
            }
        }
        if (stream.empty()) return;
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        sprite.Use();
        sprite.Set("uTexture", 0);
        sprite.Set("uMvp", viewProjection);
        sprite.Set("uHasTexture", 1.0f);
        sprite.Set("uCoverage", 0.0f);
        BindTexture(&dot);
        FlushStream();
        glDepthMask(GL_TRUE);
    }

    void Pixelate(int pixelSize) {
        pixelSize = std::max(1, pixelSize);
        int w = std::max(1, (fboWidth + pixelSize - 1) / pixelSize), h = std::max(1, (fboHeight + pixelSize - 1) / pixelSize);
        if (!smallFbo) {
            glGenFramebuffers(1, &smallFbo);
            glGenRenderbuffers(1, &smallColor);
        }
        if (w != smallWidth || h != smallHeight) {
            glBindRenderbuffer(GL_RENDERBUFFER, smallColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, smallFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, smallColor);
            smallWidth = w;
            smallHeight = h;
        }
        // Down to one texel per block and back up, both nearest: hard square blocks.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, smallFbo);
        glBlitFramebuffer(0, 0, fboWidth, fboHeight, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, smallFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w * pixelSize, h * pixelSize, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    }

    void DrawInterface() {
        UiDrawList& list = UiDrawList::Current();
        if (list.commands().empty()) return;
        Matrix4x4 screen = Matrix4x4::Ortho(0, static_cast<float>(fboWidth), 0, static_cast<float>(fboHeight), -1, 1);
        Camera* main = Camera::main();
        Matrix4x4 worldVp = main ? main->projectionMatrix() * main->worldToCameraMatrix() : screen;
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        sprite.Use();
        sprite.Set("uTexture", 0);
        const std::vector<UiVertex>& vertices = list.vertices();
        stream.clear();
        for (const UiVertex& v : vertices) stream.push_back(MakeVertex(Vector3(v.position, 0), v.uv, v.color));
        UploadStream();
        stream.clear();
        for (const UiDrawCommand& c : list.commands()) {
            if (c.vertexCount <= 0 || c.firstVertex < 0 || static_cast<size_t>(c.firstVertex + c.vertexCount) > vertices.size()) continue;
            if (c.worldSpace) {
                // Text in the scene is hidden by what stands in front of it.
                glEnable(GL_DEPTH_TEST);
                sprite.Set("uMvp", worldVp * c.model);
            } else {
                glDisable(GL_DEPTH_TEST);
                sprite.Set("uMvp", screen);
            }
            if (c.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(std::floor(c.clip.x)), static_cast<GLint>(std::floor(c.clip.y)),
                          static_cast<GLsizei>(std::max(0.0f, std::ceil(c.clip.width))), static_cast<GLsizei>(std::max(0.0f, std::ceil(c.clip.height))));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            sprite.Set("uHasTexture", c.texture ? 1.0f : 0.0f);
            sprite.Set("uCoverage", c.alphaIsCoverage ? 1.0f : 0.0f);
            BindTexture(c.texture);
            glDrawArrays(GL_TRIANGLES, c.firstVertex, c.vertexCount);
            ++stats.drawCalls;
        }
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
    }

    void Frame() {
        stats = {};
        streamNext = 0;
        int w = std::max(1, window.drawableWidth()), h = std::max(1, window.drawableHeight());
        EnsureTargets(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, w, h);
        std::vector<Camera*> cameras;
        for (Camera* c : Camera::allCameras())
            if (c->isActiveAndEnabled()) cameras.push_back(c);
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        if (cameras.empty()) {
            glClearColor(0, 0, 0, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        for (Camera* camera : cameras) {
            Clear(*camera);
            DrawScene(*camera, camera->projectionMatrix() * camera->worldToCameraMatrix());
            if (camera->pixelation) Pixelate(camera->pixelSize);
        }
        DrawInterface();
        UiDrawList::Current().Clear();

        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        cache.EndFrame();
        frameDrawn = true;
    }
};

Renderer::Renderer(Window& window) : gl_(std::make_unique<Gl>(window)) {
    if (!gl_->Init()) Log::Error("render: " + gl_->error);
}

Renderer::~Renderer() = default;

bool Renderer::ok() const { return gl_->error.empty(); }
const std::string& Renderer::error() const { return gl_->error; }
const Renderer::Stats& Renderer::stats() const { return gl_->stats; }

SystemSlot Renderer::slot() const { return SystemSlot::Renderer; }

void Renderer::Render() {
    if (ok()) gl_->Frame();
}

bool Renderer::SaveScreenshot(const std::string& pngPath, std::string& error) {
    if (!ok()) return error = "screenshot: the renderer did not start: " + gl_->error, false;
    if (!gl_->frameDrawn) return error = "screenshot: no frame has been drawn yet", false;
    int w = gl_->fboWidth, h = gl_->fboHeight;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->sceneFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // What is on screen is opaque, whatever alpha the blending left behind.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!PngFile::Save(pngPath, w, h, pixels, error)) return error = "screenshot: " + error, false;
    return true;
}
