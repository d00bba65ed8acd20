/*
 * Turns a box, a sprite and a fill setting into coloured triangles for the draw list. Populate
 * picks the sprite and the box, chooses one of the shapes (plain, sliced, bar or radial), and each
 * shape writes vertices into a Mesh that moves them to the target space as they are added.
 * Positions and texture coordinates are cut by the same fractions, so a partial fill uncovers the
 * picture instead of squeezing it.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprites.h"

void Image::Describe(Fields<Image>& f) {
    f.Inherit<Graphic>();
    f("sprite", &Image::sprite);
    f("imageType", &Image::type);  // "type" names the component in scene files
    f("fillMethod", &Image::fillMethod);
    f("fillOrigin", &Image::fillOrigin);
    f("fillAmount", &Image::fillAmount_);
    f("fillClockwise", &Image::fillClockwise);
    f("preserveAspect", &Image::preserveAspect);
}

const Texture* Image::ownTexture() const { return ownSprite_ ? ownSprite_->texture.get() : nullptr; }

void Image::SetTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        ownSprite_.reset();
        return;
    }
    // A new Sprite is made for each texture, and its size is read before the move below empties
    // the pointer.
    ownSprite_ = std::make_shared<Sprite>();
    ownSprite_->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    ownSprite_->texture = std::move(texture);
}

// A texture of its own wins over the name, which is kept and takes effect again after
// SetTexture(nullptr). The name is looked up on each call, so a changed name needs no other step.
const Sprite* Image::activeSprite() const {
    if (ownSprite_) return ownSprite_.get();
    return sprite.empty() ? nullptr : Sprites::Find(sprite);
}

namespace {

// Builds triangles in local units, then hands them to the list in its space.
struct Mesh {
    const Matrix4x4& toTarget;
    Color color;
    std::vector<UiVertex> vertices;

    void Vertex(Vector2 p, Vector2 uv) {
        Vector3 t = toTarget.MultiplyPoint3x4({p.x, p.y, 0});
        vertices.push_back({{t.x, t.y}, uv, color});
    }
    void Quad(Rect r, Rect uv) {
        // Drops empty pieces, such as the middle of a sliced box with no room left or a bar filled
        // to 0.
        if (r.width <= 0 || r.height <= 0) return;
        Vector2 p[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
        Vector2 t[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
        for (int i : {0, 1, 2, 0, 2, 3}) Vertex(p[i], t[i]);
    }
};

// Shrinks one side of the box to the sprite's ratio and shares the spare room out by the pivot. A
// square sprite in a 200x100 box with pivot 0.5 becomes 100 wide and starts 50 further right.
Rect PreserveAspect(Rect r, Vector2 spriteSize, Vector2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = spriteSize.x / spriteSize.y, rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
    }
    float w = r.height * spriteRatio;
    return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
}

void Sliced(Mesh& mesh, Rect r, const Sprite& s) {
    // Borders keep their size in canvas units, shrinking together when the box is smaller than both.
    float left = s.border.x, bottom = s.border.y, right = s.border.z, top = s.border.w;
    // Borders of 30 and 30 in a box 40 wide give a scale of 2/3, so each side takes 20 and the
    // middle column vanishes. The second test keeps a zero sum from being divided by.
    float sx = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1;
    float sy = bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1;
    float xs[4] = {r.xMin(), r.xMin() + left * sx, r.xMax() - right * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom * sy, r.yMax() - top * sy, r.yMax()};
    // Texture cuts use the unscaled borders, so a squeezed corner still shows its whole piece of
    // the sprite.
    float us[4] = {s.uv.xMin(), s.uv.xMin() + s.uv.width * left / s.size.x, s.uv.xMax() - s.uv.width * right / s.size.x,
                   s.uv.xMax()};
    float vs[4] = {s.uv.yMin(), s.uv.yMin() + s.uv.height * bottom / s.size.y,
                   s.uv.yMax() - s.uv.height * top / s.size.y, s.uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            mesh.Quad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                      Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]));
}

// A sweep of `fill` turns from the origin's edge midpoint around the centre, worked out on the unit
// square so that an eighth always reaches a corner whatever the box's shape; a fan from the centre
// through the box corners it passes.
void Radial(Mesh& mesh, Rect r, Rect uv, float fill, int origin, bool clockwise) {
    if (fill <= 0) return;
    static constexpr float kStartAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStartAngle[std::clamp(origin, 0, 3)];
    const float sweep = fill * 360;
    // Angles grow counter-clockwise with y up, so a clockwise sweep subtracts them.
    const float sign = clockwise ? -1.0f : 1.0f;
    auto edgePoint = [&](float degrees) {
        double a = (start + sign * degrees) * Mathf::Deg2Rad;
        double dx = std::cos(a), dy = std::sin(a);
        // Stretches the direction until its longer part is 0.5, which lands on the square's edge.
        // At 45 degrees both parts are about 0.707, so k is about 0.707 and the point is (1, 1).
        double k = 0.5 / std::max(std::abs(dx), std::abs(dy));
        return Vector2(static_cast<float>(0.5 + dx * k), static_cast<float>(0.5 + dy * k));
    };
    std::vector<Vector2> rim{edgePoint(0)};
    // Each start is an edge's midpoint, so corners come at 45, 135, 225 and 315 degrees of sweep.
    // A fill of 0.5 sweeps 180 and passes two, giving four rim points and three triangles. The
    // strict comparison keeps a sweep ending on a corner from adding it twice.
    for (float corner = 45; corner < sweep; corner += 90) rim.push_back(edgePoint(corner));
    rim.push_back(edgePoint(sweep));
    auto emit = [&](Vector2 n) {
        mesh.Vertex(r.min() + Vector2::Scale(n, r.size()), uv.min() + Vector2::Scale(n, uv.size()));
    };
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        emit({0.5f, 0.5f});
        emit(rim[i]);
        emit(rim[i + 1]);
    }
}

}  // namespace

void Image::Populate(UiDrawList& list, const Matrix4x4& toTarget) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor();
    if (c.a <= 0) return;
    const Sprite* s = activeSprite();
    const Texture* texture = s ? s->texture.get() : nullptr;
    Rect uv = s ? s->uv : Rect(0, 0, 1, 1);
    Rect r = rt->rect();
    // Sliced images are left out because they stretch their middle to fill the whole box.
    if (preserveAspect && s && type != ImageType::Sliced) r = PreserveAspect(r, s->size, rt->pivot);

    Mesh mesh{toTarget, c, {}};
    // Sliced without a sprite or without borders falls through to the single quad at the end.
    if (type == ImageType::Sliced && s && s->border != Vector4::zero) {
        Sliced(mesh, r, *s);
    } else if (type == ImageType::Filled) {
        const float fill = fillAmount();
        const bool fromEnd = fillOrigin == 1;
        if (fillMethod == FillMethod::Horizontal) {
            // From the far end, a box 200 wide at fill 0.25 gives a 50-wide bar starting 150 in,
            // with the last quarter of the texture on it.
            float w = r.width * fill, u = uv.width * fill;
            mesh.Quad(fromEnd ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height),
                      fromEnd ? Rect(uv.xMax() - u, uv.y, u, uv.height) : Rect(uv.x, uv.y, u, uv.height));
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.height * fill, v = uv.height * fill;
            mesh.Quad(fromEnd ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h),
                      fromEnd ? Rect(uv.x, uv.yMax() - v, uv.width, v) : Rect(uv.x, uv.y, uv.width, v));
        } else {
            Radial(mesh, r, uv, fill, fillOrigin, fillClockwise);
        }
    } else {
        mesh.Quad(r, uv);
    }
    if (!mesh.vertices.empty()) list.AddTriangles(texture, mesh.vertices);
}
