/*
 * Keeps one image per surface that colour is blended into, and shows it through the object's mesh
 * renderer. Awake creates the white image and hands it to the material; enabling adds the
 * component to a shared list that painters walk. PaintAt turns a world-space sphere into a texture
 * position and radius, and PaintUv blends the pixels. Before Awake there is no image, and
 * painting, clearing and measuring then do nothing or return false or 0.
 */
#include "platform/services/paintable_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_renderer.h"

void PaintableTexture::Describe(Fields<PaintableTexture>& f) {
    f("textureSize", &PaintableTexture::textureSize);
    f.Method("ClearTexture", &PaintableTexture::ClearTexture);
    f.Method("Coverage", &PaintableTexture::Coverage);
}

// The list holds plain pointers it does not own, so a surface has to leave it in OnDisable before
// it is destroyed.
std::vector<PaintableTexture*>& PaintableTexture::All() {
    static std::vector<PaintableTexture*> textures;
    return textures;
}

const std::vector<PaintableTexture*>& PaintableTexture::all() { return All(); }

void PaintableTexture::Awake() {
    // The lower bound keeps the image from being empty: a textureSize of 0 still gives 4 by 4
    // pixels.
    int size = std::clamp(textureSize, 4, 2048);
    texture_ = std::make_shared<Texture>(size, size);
    texture_->name = "dirt of " + gameObject()->Path();
    ClearTexture();
    Attach();
}

void PaintableTexture::Attach() {
    renderer_ = GetComponent<MeshRenderer>();
    if (renderer_) renderer_->material->texture = texture_;
}

void PaintableTexture::OnEnable() {
    // The search keeps a surface from being listed twice, which would blend each splat into it
    // twice.
    if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
}

void PaintableTexture::OnDisable() { std::erase(All(), this); }

void PaintableTexture::ClearTexture() {
    if (!texture_) return;
    std::fill(texture_->pixels().begin(), texture_->pixels().end(), uint8_t{255});
    texture_->MarkDirty();
}

void PaintableTexture::PaintUv(Vector2 uv, float uvRadius, Color color, float strength) {
    if (!texture_ || uvRadius <= 0 || strength <= 0) return;
    const int w = texture_->width(), h = texture_->height();
    const float cx = uv.x * w, cy = uv.y * h;
    const float r = uvRadius * static_cast<float>(std::max(w, h));
    // The pixel range of the disc, cut to the image. With w = 128, uv.x = 0.5 and r = 12.8, cx is
    // 64 and the columns run from 51 to 77. A disc wholly outside leaves a start beyond its end
    // and is skipped.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - r))), x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - r))), y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + r)));
    if (x0 > x1 || y0 > y1) return;
    const float target[3] = {Mathf::Clamp01(color.r) * 255, Mathf::Clamp01(color.g) * 255, Mathf::Clamp01(color.b) * 255};
    std::vector<uint8_t>& px = texture_->pixels();
    const float invR2 = 1 / (r * r), amount = std::min(1.0f, strength);
    bool changed = false;
    // Brushes splat many times a second: squared distances, and rounding by adding a
    // half (every value here is at least 0), keep the inner loop free of library calls.
    for (int y = y0; y <= y1; ++y) {
        const float dy = y + 0.5f - cy;
        uint8_t* row = &px[static_cast<size_t>(y) * w * 4];
        for (int x = x0; x <= x1; ++x) {
            const float dx = x + 0.5f - cx;
            const float d2 = (dx * dx + dy * dy) * invR2;
            if (d2 >= 1) continue;
            // Soft edge: full strength at the centre, none at the rim.
            const float k = amount * (1 - d2);
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            // Moves each colour channel the share k of the way to its target and leaves alpha
            // alone: white towards black at k = 0.25 gives 255 - 63.75 + 0.5 = 191.75, stored as
            // 191.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] + (target[c] - p[c]) * k + 0.5f);
            changed = true;
        }
    }
    if (changed) texture_->MarkDirty();
}

bool PaintableTexture::PaintAt(Vector3 worldPoint, float radius, Color color, float strength) {
    if (!renderer_ || !renderer_->mesh || !texture_) return false;
    const Bounds& bounds = renderer_->mesh->bounds();
    Vector3 local = transform()->InverseTransformPoint(worldPoint);
    Vector3 scale = transform()->lossyScale();
    // Dividing by the largest axis scale gives the smallest local radius: 0.5 at scale (1, 2, 1)
    // becomes 0.25. The 1e-5 floor avoids a division by zero on a flattened object.
    float localRadius = radius / std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z), 1e-5f});
    Vector3 lo = bounds.min(), hi = bounds.max();
    // The sphere must reach the surface's box.
    Vector3 nearest(std::clamp(local.x, lo.x, hi.x), std::clamp(local.y, lo.y, hi.y), std::clamp(local.z, lo.z, hi.z));
    // For a point inside the box, nearest equals local and the distance is 0, so it counts as
    // touching.
    if ((nearest - local).sqrMagnitude() > localRadius * localRadius) return false;
    Vector3 size = hi - lo;
    float length = std::max(size.z, 1e-5f), height = std::max(size.y, 1e-5f);
    // Local X plays no part, so opposite sides of the box share the same paint. With Z from -2 to
    // 2, a nearest z of 1 gives u = 0.75.
    Vector2 uv((nearest.z - lo.z) / length, (nearest.y - lo.y) / height);
    PaintUv(uv, localRadius / std::max(length, height), color, strength);
    return true;
}

float PaintableTexture::Coverage() const {
    if (!texture_) return 0;
    const std::vector<uint8_t>& px = texture_->pixels();
    size_t painted = 0, count = px.size() / 4;
    // A pixel counts as soon as one colour channel has left 255, however faint the paint; white
    // paint on a clean surface adds nothing.
    for (size_t i = 0; i < count; ++i)
        if (px[i * 4] != 255 || px[i * 4 + 1] != 255 || px[i * 4 + 2] != 255) ++painted;
    return count ? static_cast<float>(painted) / static_cast<float>(count) : 0;
}
