/*
 * Renders scene depth from the sun into one square texture, reused for each camera in turn. Init
 * must succeed before Draw, which creates the texture on first need, fits the light's view to the
 * camera, then filters and draws the casters. Callers check drawn() before using view() and map(),
 * since a skipped pass leaves the previous camera's view and depth in place.
 */
#include "platform/render/shadow_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer_shaders.h"
#include "platform/render/surface_textures.h"

// GL ignores the name 0, so this also works when no map was made; the context must still be
// current.
ShadowPass::~ShadowPass() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &map_);
}

bool ShadowPass::Init(std::string& error) {
    return depth_.Build(kShaderDepthVertex, kShaderDepthFragment, {"aPosition", "aNormal", "aUv"}, error);
}

// An explicit _ShadowCaster wins both ways: 0 stops an ordinary object casting, 1 makes a ground
// kind cast.
bool ShadowPass::CastsShadow(const Material& m) {
    float byDefault = SurfaceTextures::KindOf(m.GetFloat("_Surface", 0)) == SurfaceKind::None ? 1.0f : 0.0f;
    return m.GetFloat("_ShadowCaster", byDefault) > 0.5f;
}

// A non-zero fbo_ means a complete map. failed_ remembers a failure so that later frames neither
// retry nor log again.
bool ShadowPass::EnsureMap() {
    if (fbo_) return true;
    if (failed_) return false;
    glGenTextures(1, &map_);
    glBindTexture(GL_TEXTURE_2D, map_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler, filtered: each look-up is already a soft 2 x 2 blend.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // With GL_LEQUAL, a reference depth of up to 1 passes against this border, which is why Lit()
    // caps z at 1.
    const float farthest[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map_, 0);
    // Must precede the completeness check: a draw buffer naming the absent colour attachment can
    // make the frame buffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("render: the shadow map's frame buffer is incomplete; drawing without shadows");
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &map_);
        // Zeroed so the destructor does not delete these names a second time.
        fbo_ = map_ = 0;
        failed_ = true;
    }
    return complete;
}

void ShadowPass::Draw(const Camera& camera, Vector3 lightDirection, bool sun, GpuCache& cache, int& drawCalls) {
    // Cleared before the early return, so a skipped pass cannot report the last camera's map as
    // current.
    drawn_ = false;
    if (!sun || !RenderSettings::shadows || RenderSettings::shadowDistance <= 0 || !EnsureMap()) return;
    const Transform* eye = camera.transform();
    view_ = ShadowView::Fit(eye->position(), eye->forward(), camera.fieldOfView, camera.aspect(), camera.nearClipPlane,
                             std::min(RenderSettings::shadowDistance, camera.farClipPlane), lightDirection, kSize);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize, kSize);
    // The scissor box and the depth mask both limit glClear, so they are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces: thin parts cast too, whichever way their winding runs.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth away from the sun, more on steep slopes, so that rounding does not make
    // lit surfaces shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    depth_.Set("uHeightMap", 1);
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
        // The camera's own layer mask applies, so an object hidden from this camera casts no
        // shadow in its view.
        if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->vertices.empty() || !camera.Renders(r->gameObject()->layer)) continue;
        const Material& m = *r->material;
        if (m.transparent || m.GetFloat("_Unlit", 0) > 0.5f || m.GetFloat("_Cutoff", 0) > 0 || !CastsShadow(m)) continue;
        const Matrix4x4& model = r->transform()->localToWorldMatrix();
        const Bounds& b = r->mesh->bounds();
        Vector3 sc = r->transform()->lossyScale();
        float scale = std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
        // Inside the map's clip box, widened by the bounding sphere (its x and y span two radii, z the depth).
        Vector3 c = view_.viewProjection.MultiplyPoint(model.MultiplyPoint3x4(b.center));
        // The largest axis scale keeps the sphere big enough under any rotation: extents (3, 4, 0)
        // with scales (1, 2, 1) give 5 * 2 = 10.
        float reach = b.extents.magnitude() * scale;
        float across = reach / view_.radius, along = reach * std::fabs(view_.viewProjection(2, 2));
        if (std::fabs(c.x) > 1 + across || std::fabs(c.y) > 1 + across || std::fabs(c.z) > 1 + along) continue;
        const GpuCache::GpuMesh& g = cache.Mesh(*r->mesh);
        if (g.indexCount == 0) continue;
        depth_.Set("uMvp", view_.viewProjection * model);
        std::shared_ptr<Texture> heightMap = m.GetTexture("_HeightMap");
        depth_.Set("uHasHeightMap", heightMap ? 1.0f : 0.0f);
        if (heightMap) {
            depth_.Set("uHeightDepth", m.GetFloat("_HeightDepth", 0));
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, cache.Texture(*heightMap));
            // Unit 0 becomes active again so that later binds which pick no unit do not land on
            // the height map's.
            glActiveTexture(GL_TEXTURE0);
        }
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Only culling and the offset are restored; the viewport, blend and depth state stay as set
    // here for the caller to change.
    glEnable(GL_CULL_FACE);
    // Set even if no caster was drawn, since the cleared map then reads as lit everywhere.
    drawn_ = true;
}
