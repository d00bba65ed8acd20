/*
 * Draws the scene and interface into an off-screen frame buffer with OpenGL and copies the result
 * to the window; on request it also renders a list of meshes into a texture. Active cameras run in
 * order of depth, each going through shadow map, clear, opaque meshes, sky, transparent meshes,
 * particles and optional pixelation, and the interface goes over them once at the end. These steps
 * share the GL state and buffers held in Gl, so a step that changes the depth mask or scissor must
 * put it back. If start-up fails, the stored error blocks frames, pictures and screenshots.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer_shaders.h"
#include "platform/render/shadow_pass.h"
#include "platform/render/sky_pass.h"
#include "platform/render/surface_textures.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/window.h"

namespace {

// Shared by particles and interface. UploadStream describes these members to GL as attributes 0, 1
// and 2, in the order of the names given to sprite.Build, so the three places change together.
struct SpriteVertex {
    float position[3];
    float uv[2];
    float color[4];
};

SpriteVertex MakeVertex(Vector3 p, Vector2 uv, const Color& c) { return {{p.x, p.y, p.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}}; }

// The six planes of a view-projection's frustum, to skip renderers out of sight.
struct Frustum {
    Vector4 planes[6];
    // A point is in view when its clip coordinates satisfy -w <= x <= w, and the same for y and z.
    // Row 3 gives w and row 0 gives x, so their sum is the plane w + x >= 0 and their difference
    // is w - x >= 0.
    explicit Frustum(const Matrix4x4& vp) {
        Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    // Tests a sphere against the planes. They are not normalised, so the radius is scaled by the
    // normal's length instead: with length 2 and radius 3, a result below -6 rejects. A sphere
    // near a corner may pass while out of view, which costs a draw but loses nothing visible.
    bool Sees(Vector3 c, float radius) const {
        for (const Vector4& p : planes) {
            float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius * length) return false;
        }
        return true;
    }
};

// A queued draw. The distance is squared, which sorts the same without a square root. The model
// matrix is borrowed and must stay in place until the queue has been drawn.
struct DrawItem {
    MeshRenderer* renderer;
    const Matrix4x4* model;
    float distance;
};

// The renderer built last; null before the first and after that one is destroyed.
Renderer* currentRenderer = nullptr;


}  // namespace

// The GL objects and the passes that use them. Handles start at 0 and several are created on first
// use. The window's GL context must be current for the calls here, the destructor included.
struct Renderer::Gl {
    Window& window;
    std::string error;
    // The lit program by what a material draws: plain, a ground kind, water (see kShaderLitFragment).
    GlProgram lit[3];
    // Kept equal to the bound program by UseLit, because DrawMesh writes its uniforms through it.
    GlProgram* litInUse = &lit[0];
    GlProgram sprite;
    SkyPass sky;
    GpuCache cache;
    // Streamed vertices go to a fresh buffer per draw: rewriting a buffer that a
    // queued draw still reads makes software GL finish the whole frame first.
    std::vector<std::pair<GLuint, GLuint>> streamPool;  // vao, vbo
    // The next unused pool entry in this frame. Frame sets it back to 0, so the pool grows to the
    // largest number of uploads a frame has needed and is then reused.
    size_t streamNext = 0;
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint smallFbo = 0, smallColor = 0;
    int fboWidth = 0, fboHeight = 0, smallWidth = 0, smallHeight = 0;
    // Pictures: drawn multisampled into pictureMsFbo when asked, resolved into pictureFbo, read back.
    GLuint pictureFbo = 0, pictureColor = 0, pictureDepth = 0;
    GLuint pictureMsFbo = 0, pictureMsColor = 0, pictureMsDepth = 0;
    // No request has -1 samples once clamped, so the first picture always builds its targets.
    int pictureWidth = 0, pictureHeight = 0, pictureSamples = -1;
    // True while sceneFbo holds a finished frame. New storage has undefined contents, so a resize
    // sets it back to false and screenshots wait for the next frame.
    bool frameDrawn = false;
    ShadowPass shadow;
    Texture white{1, 1};
    Texture dot{32, 32};
    std::vector<SpriteVertex> stream;
    // The queues keep their capacity from one camera to the next. DrawTransparent does not empty
    // its queue; BeginLit does that for the next view.
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> opaque;
    Stats stats;

    explicit Gl(Window& w) : window(w) {}
    // Targets that were never created still have the name 0, which the glDelete calls ignore.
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
        glDeleteFramebuffers(1, &pictureFbo);
        glDeleteRenderbuffers(1, &pictureColor);
        glDeleteRenderbuffers(1, &pictureDepth);
        glDeleteFramebuffers(1, &pictureMsFbo);
        glDeleteRenderbuffers(1, &pictureMsColor);
        glDeleteRenderbuffers(1, &pictureMsDepth);
    }

    bool Init() {
        // One fragment source is compiled three ways. The version line has to come first in a
        // shader, so the defines go between it and the shared body. The order here is the index
        // DrawMesh picks by.
        const char* defines[3] = {"", "#define SURFACE\n", "#define SURFACE\n#define WATER\n"};
        for (int i = 0; i < 3; ++i) {
            std::string fragment = std::string("#version 330 core\n") + defines[i] + kShaderLitFragment;
            if (!lit[i].Build(kShaderLitVertex, fragment.c_str(), {"aPosition", "aNormal", "aUv", "aColor"}, error)) return false;
        }
        if (!sprite.Build(kShaderSpriteVertex, kShaderSpriteFragment, {"aPosition", "aUv", "aColor"}, error) || !shadow.Init(error) ||
            !sky.Init(error))
            return false;
        // Particles are soft puffs: thick in the middle, fading out to no edge at all, a little lumpy.
        for (int y = 0; y < dot.height(); ++y)
            for (int x = 0; x < dot.width(); ++x) {
                // Maps texel centres to -1..1 across the sprite: with 32 texels, x = 0 gives
                // -0.96875 and x = 31 gives 0.96875.
                float dx = (x + 0.5f) / dot.width() * 2 - 1, dy = (y + 0.5f) / dot.height() * 2 - 1;
                float r2 = dx * dx + dy * dy;
                float lumps = 0.85f + 0.15f * std::sin(dx * 7.1f + 1.3f) * std::sin(dy * 6.3f + 0.4f);
                // The factor (1 - r2) brings alpha to exactly zero at the circle's rim, where the
                // exponential alone would leave a visible edge. At half the radius r2 is 0.25,
                // giving about 0.45 * 0.75 = 0.34 before the lumps, which scale it by 0.7 to 1.
                float a = r2 >= 1 ? 0.0f : std::exp(-3.2f * r2) * (1 - r2) * lumps;
                dot.SetPixel(x, y, 255, 255, 255, static_cast<uint8_t>(std::clamp(a * 1.4f, 0.0f, 1.0f) * 255));
            }
        dot.MarkDirty();
        return true;
    }

    // Gives the scene buffers storage of the window's size, and returns at once when the size is
    // unchanged. The frame buffer is left bound only when it was rebuilt, so callers bind it
    // themselves.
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

    // Binds to unit 0, where uTexture reads in both the lit and sprite programs; null selects the
    // white texture.
    void BindTexture(const Texture* texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache.Texture(texture ? *texture : white));
    }

    // Uploads `stream` into the next buffer of the pool and leaves it bound.
    void UploadStream() {
        if (streamNext == streamPool.size()) {
            // glVertexAttribPointer records the buffer bound at that moment in the vertex array,
            // so the new buffer is bound first. The layout is then set up once per pair, and later
            // frames only replace the data.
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

    // Draws the collected vertices as triangles and empties the list. The caller must already have
    // set the program, uniforms, texture and blending. With nothing collected it uses no pool
    // entry and counts no draw.
    void FlushStream() {
        if (stream.empty()) return;
        UploadStream();
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream.size()));
        ++stats.drawCalls;
        stream.clear();
    }

    void Clear(const Camera& camera) {
        // glClear obeys the depth mask: with writing off, the depth clear would do nothing.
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
            // Keeps the colours of cameras drawn before but forgets their depth, so this camera's
            // objects land on top of them.
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
            // Depth stays as well, so objects of earlier cameras can still hide this camera's.
            case CameraClearFlags::Nothing: break;
        }
    }

    void UseLit(GlProgram& program) {
        program.Use();
        litInUse = &program;
    }

    // Draws one mesh under the blend and depth state the caller has set. BeginLit must have run
    // for this view, and both mesh and material must be non-null. A mesh without indices is
    // skipped and not counted.
    void DrawMesh(MeshRenderer& r, const Matrix4x4& model, const Matrix4x4& viewProjection) {
        const GpuCache::GpuMesh& g = cache.Mesh(*r.mesh);
        if (g.indexCount == 0) return;
        const Material& m = *r.material;
        SurfaceKind kind = SurfaceTextures::KindOf(m.GetFloat("_Surface", 0));
        // The indices follow the defines in Init: 0 plain, 1 ground, 2 water.
        UseLit(lit[kind == SurfaceKind::None ? 0 : kind == SurfaceKind::Water ? 2 : 1]);
        GlProgram& program = *litInUse;
        program.Set("uMvp", viewProjection * model);
        program.Set("uModel", model);
        // The inverse transpose keeps normals at right angles to a surface stretched unevenly:
        // under a scale of (2,1,1) the normal (1,1,0) becomes (0.5,1,0).
        program.Set("uNormalMatrix", model.inverse().transpose());
        program.Set("uColor", m.color);
        program.Set("uEmission", m.GetColor("_EmissionColor"));
        program.Set("uIntensity", m.GetFloat("_Intensity", 1));
        program.Set("uUnlit", m.GetFloat("_Unlit", 0));
        program.Set("uCutoff", m.GetFloat("_Cutoff", 0));
        program.Set("uTexST", Vector4(m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y));
        program.Set("uHasTexture", m.texture ? 1.0f : 0.0f);
        if (m.texture) BindTexture(m.texture.get());
        if (kind != SurfaceKind::None) {
            const SurfaceLook& look = SurfaceTextures::Look(kind);
            program.Set("uSurfaceLook", Vector4(look.tile, look.specular, look.shininess, look.bump));
            program.Set("uMaskedSpecular", look.maskedSpecular ? 1.0f : 0.0f);
            program.Set("uGlow", Vector3(look.glow.r, look.glow.g, look.glow.b));
            // Units are fixed by BeginLit: 0 colour, 1 height map, 2 surface, 3 shadow map. The
            // unit is chosen before the cache lookup, so any binding an upload makes falls on the
            // unit about to be set, and unit 0 is made active again afterwards.
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, cache.Texture(*SurfaceTextures::Get(kind)));
            glActiveTexture(GL_TEXTURE0);
        }
        std::shared_ptr<Texture> heightMap = m.GetTexture("_HeightMap");
        program.Set("uHasHeightMap", heightMap ? 1.0f : 0.0f);
        if (heightMap) {
            program.Set("uHeightDepth", m.GetFloat("_HeightDepth", 0));
            program.Set("uHeightShade", m.GetFloat("_HeightShade", 0.55f));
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

    // Opaque mesh state and the lit program's per-view uniforms.
    void BeginLit(Vector3 eye, Vector3 lightDirection, const Color& lightColor, const Color& ambient, bool fog) {
        // Sets the state in full because earlier passes leave it changed: the interface turns
        // blending on and culling off, and may leave the depth test off.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Uniform values belong to a program, so all three get their own copy. DrawMesh can then
        // switch between them from mesh to mesh without sending the view's values again.
        for (GlProgram& p : lit) {
            p.Use();
            p.Set("uTexture", 0);
            p.Set("uHeightMap", 1);
            p.Set("uCameraPos", eye);
            p.Set("uLightDir", lightDirection);
            p.Set("uLightColor", lightColor);
            p.Set("uAmbient", ambient);
            p.Set("uFogColor", RenderSettings::fogColor);
            p.Set("uFog", Vector3(fog ? 1.0f : 0.0f, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
            p.Set("uSurfaceMap", 2);
            p.Set("uShadowMap", 3);
            p.Set("uTime", Time::unscaledTime);
            p.Set("uSkyColor", RenderSettings::skyColor);
            p.Set("uSkyHorizon", RenderSettings::skyHorizonColor);
            // Shadows and haze start switched off. DrawScene turns them on where they apply;
            // Picture does not, so these lines also stop a picture from inheriting the last
            // frame's values.
            p.Set("uShadowParams", Vector2(0, 1));
            p.Set("uShadowOffset", 0.0f);
            p.Set("uHaze", Vector3(0, 1, 2));
        }
        // The loop bound programs without going through UseLit, so litInUse has to be brought back
        // in step.
        UseLit(lit[0]);
        transparent.clear();
    }

    // The queued transparent meshes, far to near, blended over what is drawn.
    void DrawTransparent(const Matrix4x4& viewProjection) {
        if (transparent.empty()) return;
        // The stable sort keeps the queue order for equal distances, so overlapping meshes at one
        // distance do not swap places from sort to sort.
        std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // Alpha is blended separately so that it adds up as coverage: a layer of 0.5 over clear
        // gives 0.5, and a second gives 0.5 + 0.5 * 0.5 = 0.75. Pictures with a clear background
        // depend on this.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are still hidden by opaque ones, but write no depth that would cut
        // away others blended later.
        glDepthMask(GL_FALSE);
        for (const DrawItem& item : transparent) DrawMesh(*item.renderer, *item.model, viewProjection);
        glDepthMask(GL_TRUE);
    }

    // Draws one camera's view into the bound frame buffer. The shadow pass must already have run
    // for this camera, and the same matrix serves both culling and drawing.
    void DrawScene(const Camera& camera, const Matrix4x4& viewProjection) {
        Frustum frustum(viewProjection);
        Vector3 eye = camera.transform()->position();
        Light* sun = Light::main();
        // With no sun the light is black; the downward vector merely gives the shaders a direction
        // of unit length.
        Vector3 lightDirection = sun ? sun->direction().normalized() : Vector3(0, -1, 0);
        Color lightColor = sun ? sun->color * sun->intensity : Color::black;
        BeginLit(eye, lightDirection, lightColor, RenderSettings::ambientLight, RenderSettings::fog);
        if (shadow.drawn()) {
            for (GlProgram& p : lit) {
                p.Use();
                p.Set("uShadowMatrix", shadow.view().viewProjection);
                p.Set("uShadowOffset", shadow.view().texelSize * 1.5f);
                // The reach is the smaller of the setting and twice the shadow view's radius: a
                // radius of 20 turns a setting of 45 into 40, so nothing is looked up beyond what
                // the map spans.
                p.Set("uShadowParams", Vector2(std::clamp(RenderSettings::shadowStrength, 0.0f, 1.0f),
                                               std::min(RenderSettings::shadowDistance, shadow.view().radius * 2)));
            }
            glActiveTexture(GL_TEXTURE3);
            glBindTexture(GL_TEXTURE_2D, shadow.map());
            glActiveTexture(GL_TEXTURE0);
        }
        bool skybox = camera.clearFlags == CameraClearFlags::Skybox;
        // An empty or reversed range leaves the haze off, as BeginLit set it.
        if (skybox && RenderSettings::hazeEndDistance > RenderSettings::hazeStartDistance)
            for (GlProgram& p : lit) {
                p.Use();
                p.Set("uHaze", Vector3(1, RenderSettings::hazeStartDistance, RenderSettings::hazeEndDistance));
            }
        UseLit(lit[0]);
        for (MeshRenderer* r : MeshRenderer::allRenderers()) {
            if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->vertices.empty() || !camera.Renders(r->gameObject()->layer)) continue;
            const Matrix4x4& model = r->transform()->localToWorldMatrix();
            const Bounds& b = r->mesh->bounds();
            Vector3 s = r->transform()->lossyScale();
            // The largest axis bounds the mesh's sphere under uneven or mirrored scale: (1,-3,2)
            // gives 3. A smaller factor could cull a mesh that is still partly in view.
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
            opaque.push_back({r, &model, (center - eye).sqrMagnitude()});
        }
        // Near to far: what stands in front fills the depth first, so the software rasteriser skips
        // shading the ground and land behind it instead of shading it and painting over it.
        std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
        for (const DrawItem& item : opaque) DrawMesh(*item.renderer, *item.model, viewProjection);
        // The items hold raw pointers meant for this camera alone, so they are dropped as soon as
        // they are drawn.
        opaque.clear();
        if (skybox) {
            sky.Draw(viewProjection, lightDirection, lightColor, cache);
            ++stats.drawCalls;
            // Puts a lit program back in use after the sky pass, with litInUse matching it.
            UseLit(lit[0]);
        }
        DrawTransparent(viewProjection);
        // DrawMesh leaves behind the winding of its last mesh, which is counter-clockwise if that
        // one was mirrored.
        glFrontFace(GL_CW);
        DrawParticles(camera, viewProjection);
    }

    // Turns the particles of all visible systems into camera-facing quads and draws them in one
    // call. The depth test is still on, so the scene hides them, but they are not sorted among
    // themselves.
    void DrawParticles(const Camera& camera, const Matrix4x4& viewProjection) {
        Vector3 right = camera.transform()->right(), up = camera.transform()->up();
        // Lit as the scene is, half by the sun: mud and smoke darken in a dim biome, never turn black.
        Light* sun = Light::main();
        Color sunlight = sun ? sun->color * sun->intensity : Color::black;
        const Color& ambient = RenderSettings::ambientLight;
        // Ambient red 0.212 with a sun of red 1 gives 0.212 + 0.75 = 0.962; the cap at 1 keeps a
        // strong sun from brightening particles past their own colour.
        Color shade(std::min(1.0f, ambient.r + 0.75f * sunlight.r), std::min(1.0f, ambient.g + 0.75f * sunlight.g),
                    std::min(1.0f, ambient.b + 0.75f * sunlight.b), 1);
        for (ParticleSystem* ps : ParticleSystem::allSystems()) {
            if (!ps->isActiveAndEnabled() || ps->particles().empty() || !camera.Renders(ps->gameObject()->layer)) continue;
            for (const Particle& p : ps->particles()) {
                float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                // Half the side of the quad, since the corners lie at plus and minus this. Size 2
                // with an end multiplier of 3 is scaled by 2 at mid-life, so half is 2 and the
                // quad is 4 wide.
                float half = 0.5f * p.size * Mathf::LerpUnclamped(1, ps->endSizeMultiplier, life);
                Color c(p.color.r * shade.r, p.color.g * shade.g, p.color.b * shade.b, p.color.a);
                if (ps->fadeOut) c.a *= 1 - life;
                Vector3 r = right * half, u = up * half;
                SpriteVertex q[4] = {MakeVertex(p.position - r - u, {0, 0}, c), MakeVertex(p.position + r - u, {1, 0}, c),
                                     MakeVertex(p.position + r + u, {1, 1}, c), MakeVertex(p.position - r + u, {0, 1}, c)};
                // Corners 0, 1, 2 and 0, 2, 3 form two triangles sharing a diagonal.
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
        // Blending stays on and culling off; BeginLit sets both for the next view, while the depth
        // mask is restored here.
        glDepthMask(GL_TRUE);
    }

    // Works on the whole colour buffer, so cameras drawn earlier are pixelated too, while later
    // cameras and the interface stay sharp.
    void Pixelate(int pixelSize) {
        pixelSize = std::max(1, pixelSize);
        // Rounded up so that a partial block at the edge gets a texel: a width of 1023 with blocks
        // of 4 gives 256, where plain division gives 255 and would leave three columns uncovered.
        int w = std::max(1, (fboWidth + pixelSize - 1) / pixelSize), h = std::max(1, (fboHeight + pixelSize - 1) / pixelSize);
        if (!smallFbo) {
            glGenFramebuffers(1, &smallFbo);
            glGenRenderbuffers(1, &smallColor);
        }
        // Storage is remade when the block count changes, so cameras with different pixel sizes
        // rebuild it in turn within a frame.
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
        // The target may reach past the buffer, as 256 * 4 = 1024 does on a width of 1023. GL
        // clips the excess, and the blocks stay square.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w * pixelSize, h * pixelSize, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Binds the scene for both reading and drawing again, or the next pass would run with the
        // small buffer still as its read source.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    }

    // Uploads all interface vertices once, then draws each command as a range of that buffer.
    // Commands run in list order, so later ones cover earlier ones.
    void DrawInterface() {
        UiDrawList& list = UiDrawList::Current();
        if (list.commands().empty()) return;
        // Interface positions are pixels with (0,0) at the bottom left, and the scissor rectangles
        // below use the same origin.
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
        // Vertices are copied to GL here and the vertex array stays bound for the draws below, so
        // the list can be emptied straight away.
        UploadStream();
        stream.clear();
        for (const UiDrawCommand& c : list.commands()) {
            // Skips a command whose range is empty or leaves the uploaded vertices: first 6 with
            // count 6 needs at least 12 of them.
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
                // A negative width or height is raised to 0, which draws nothing; glScissor would
                // refuse it and keep the previous command's rectangle.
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
        // A scissor left on would also cut the copy to the window and the clears of the next
        // frame.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
    }

    // Runs one whole frame. The counters and the stream pool start over here, so stats describe
    // the latest frame once it returns.
    void Frame() {
        stats = {};
        streamNext = 0;
        // A window with no drawable area is treated as 1 x 1, because a frame buffer of zero size
        // is incomplete.
        int w = std::max(1, window.drawableWidth()), h = std::max(1, window.drawableHeight());
        EnsureTargets(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, w, h);
        std::vector<Camera*> cameras;
        for (Camera* c : Camera::allCameras())
            if (c->isActiveAndEnabled()) cameras.push_back(c);
        // Lower depth is drawn first and ends up underneath; cameras of equal depth keep the order
        // of allCameras.
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        // With no camera nothing else would clear the buffer, and the last picture would remain
        // under the interface.
        if (cameras.empty()) {
            glClearColor(0, 0, 0, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        for (Camera* camera : cameras) {
            Light* sun = Light::main();
            // Done again for each camera, because the map is fitted to that camera's view. The
            // zero vector goes with a false flag when there is no sun.
            shadow.Draw(*camera, sun ? sun->direction().normalized() : Vector3::zero, sun != nullptr, cache, stats.drawCalls);
            // The shadow pass renders into a target of its own, so the scene's frame buffer and
            // viewport are set again before anything is cleared.
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
            glViewport(0, 0, fboWidth, fboHeight);
            Clear(*camera);
            DrawScene(*camera, camera->projectionMatrix() * camera->worldToCameraMatrix());
            if (camera->pixelation) Pixelate(camera->pixelSize);
        }
        DrawInterface();
        // The commands are used up by this frame; without new ones, the next frame shows no
        // interface.
        UiDrawList::Current().Clear();

        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Copied pixel for pixel. The scene buffer keeps its contents, which is where
        // SaveScreenshot reads them.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        cache.EndFrame();
        frameDrawn = true;
    }

    // Creates the names on first use and gives them new storage on each call; 0 samples means
    // ordinary single-sampled storage. Colour and depth share one sample count, as a complete
    // frame buffer requires, and the buffer stays bound for the caller's status check.
    static void MakeTarget(GLuint& fbo, GLuint& color, GLuint& depth, int w, int h, int samples) {
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }

    // Kept between pictures: a shop draws many of one size at load.
    bool EnsurePictureTargets(int w, int h, int samples, std::string& why) {
        if (w == pictureWidth && h == pictureHeight && samples == pictureSamples) return true;
        // Needed even for multisampled pictures, since glReadPixels cannot read a multisampled
        // buffer and the samples must be resolved into this one first.
        MakeTarget(pictureFbo, pictureColor, pictureDepth, w, h, 0);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete && samples > 0) {
            MakeTarget(pictureMsFbo, pictureMsColor, pictureMsDepth, w, h, samples);
            complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            // Forgets the size, so a repeat of the same request tries again and does not take the
            // early return with broken targets.
            pictureWidth = pictureHeight = 0;
            pictureSamples = -1;
            why = "the " + std::to_string(w) + " x " + std::to_string(h) + " frame buffer (" + std::to_string(samples) +
                  " samples) is incomplete";
            return false;
        }
        pictureWidth = w;
        pictureHeight = h;
        pictureSamples = samples;
        return true;
    }

    // Renders the meshes into a target of its own and waits to read the pixels back. Renderers
    // must be non-null and have a mesh and a material. There is no culling, sky, haze or shadow,
    // and on failure it returns null with the reason in why.
    std::shared_ptr<Texture> Picture(const std::vector<MeshRenderer*>& renderers, const PictureView& view,
                                     const PictureOptions& options, std::string& why) {
        int w = options.width, h = options.height;
        GLint maxSize = 0, maxSamples = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        if (w <= 0 || h <= 0 || w > maxSize || h > maxSize)
            return why = "size " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1.." + std::to_string(maxSize), nullptr;
        // Asking for 16 samples where the driver allows 8 gives 8. A single sample smooths
        // nothing, so 1 becomes 0 and saves the resolve step.
        int samples = std::clamp(options.samples, 0, static_cast<int>(maxSamples));
        if (samples == 1) samples = 0;
        if (!EnsurePictureTargets(w, h, samples, why)) return nullptr;

        // The frame's counts stay the frame's.
        Stats frameStats = stats;
        glBindFramebuffer(GL_FRAMEBUFFER, samples > 0 ? pictureMsFbo : pictureFbo);
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        const Color& bg = options.background;
        // A clear background is cleared to clear black, so edges come out premultiplied (undone below).
        if (bg.a <= 0)
            glClearColor(0, 0, 0, 0);
        else
            glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

        Matrix4x4 viewProjection = view.projection * view.view;
        // No fog: it hangs on the distance to the camera, which a picture only chooses to fit.
        BeginLit(view.eye, view.lightDirection.normalized(), options.lightColor * options.lightIntensity, options.ambient, false);
        std::vector<Matrix4x4> models;
        // Queued items point into this vector, so it is filled completely before any address is
        // taken; growing it later would move the matrices.
        models.reserve(renderers.size());
        for (MeshRenderer* r : renderers) models.push_back(r->transform()->localToWorldMatrix());
        for (size_t i = 0; i < renderers.size(); ++i) {
            MeshRenderer& r = *renderers[i];
            if (r.material->transparent) {
                Vector3 centre = models[i].MultiplyPoint3x4(r.mesh->bounds().center);
                transparent.push_back({&r, &models[i], (centre - view.eye).sqrMagnitude()});
            } else {
                DrawMesh(r, models[i], viewProjection);
            }
        }
        DrawTransparent(viewProjection);
        // The items point at local matrices that are gone after the return.
        transparent.clear();
        glFrontFace(GL_CW);

        // Resolving averages the samples of each pixel. GL requires source and target rectangles
        // of the same size for this.
        if (samples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureMsFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFbo);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        auto picture = std::make_shared<Texture>(w, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels().data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        stats = frameStats;

        if (bg.a <= 0) {
            // Straight alpha, as the interface blends it: edge colours divided by their coverage.
            std::vector<uint8_t>& p = picture->pixels();
            for (size_t i = 0; i < p.size(); i += 4) {
                unsigned a = p[i + 3];
                // Zero would divide by zero, and full coverage needs no change.
                if (a == 0 || a == 255) continue;
                // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 becomes (16320 + 64) /
                // 128 = 128. A colour above its alpha would pass 255, as 130 at 128 gives 259, so
                // it is capped before the cast.
                for (size_t c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(std::min(255u, (p[i + c] * 255u + a / 2) / a));
            }
        }
        picture->MarkDirty();
        return picture;
    }
};

// A failed start is logged, not thrown: the object still exists and becomes current, but Render
// does nothing.
Renderer::Renderer(Window& window) : gl_(std::make_unique<Gl>(window)) {
    if (!gl_->Init()) Log::Error("render: " + gl_->error);
    currentRenderer = this;
}

Renderer::~Renderer() {
    // An older renderer destroyed after a newer one was built must not clear the newer one's
    // pointer.
    if (currentRenderer == this) currentRenderer = nullptr;
}

Renderer* Renderer::current() { return currentRenderer; }

std::shared_ptr<Texture> Renderer::DrawPicture(const std::vector<MeshRenderer*>& renderers, const PictureView& view,
                                               const PictureOptions& options, std::string& error) {
    if (!ok()) return error = "the renderer did not start: " + gl_->error, nullptr;
    return gl_->Picture(renderers, view, options, error);
}

// The stored error is written only during Init, so the answer does not change afterwards; picture
// and screenshot failures go to the caller's string.
bool Renderer::ok() const { return gl_->error.empty(); }
const std::string& Renderer::error() const { return gl_->error; }
// Refers to the live counters, which the next frame resets; copy them to keep them.
const Renderer::Stats& Renderer::stats() const { return gl_->stats; }

SystemSlot Renderer::slot() const { return SystemSlot::Renderer; }

void Renderer::Render() {
    if (ok()) gl_->Frame();
}

// Saves the last finished frame, interface included, at the size it was drawn. It reads the
// off-screen buffer because a window's own buffer may be undefined once it has been presented.
bool Renderer::SaveScreenshot(const std::string& pngPath, std::string& error) {
    if (!ok()) return error = "screenshot: the renderer did not start: " + gl_->error, false;
    if (!gl_->frameDrawn) return error = "screenshot: no frame has been drawn yet", false;
    int w = gl_->fboWidth, h = gl_->fboHeight;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->sceneFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows arrive bottom first, the order PngFile::Save expects, so no flip is needed.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // What is on screen is opaque, whatever alpha the blending left behind.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!PngFile::Save(pngPath, w, h, pixels, error)) return error = "screenshot: " + error, false;
    return true;
}
