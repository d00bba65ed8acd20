/*
 * Turns a component into a periodic painter: LateUpdate adds up frame time and, once the interval
 * is reached, splats at the transform's position into the registered surfaces that are still
 * active.
 */
#include "platform/services/paint_brush.h"

#include "platform/engine/time.h"
#include "platform/services/paintable_texture.h"

void PaintBrush::Describe(Fields<PaintBrush>& f) {
    f("color", &PaintBrush::color);
    f("radius", &PaintBrush::radius);
    f("strength", &PaintBrush::strength);
    f("interval", &PaintBrush::interval);
    f.Method("Paint", &PaintBrush::Paint);
}

void PaintBrush::LateUpdate() {
    if (!paint) return;
    sinceLast_ += Time::deltaTime;
    if (sinceLast_ < interval) return;
    // The remainder is dropped, so a frame splats at most once: with interval 0.1 and frames of
    // 0.06 s, splats come every 0.12 s.
    sinceLast_ = 0;
    Paint();
}

int PaintBrush::Paint() {
    int reached = 0;
    Vector3 at = transform()->position();
    // A copy: painting never adds or removes textures, but a surface may be disabled meanwhile.
    std::vector<PaintableTexture*> surfaces = PaintableTexture::all();
    for (PaintableTexture* surface : surfaces)
        if (surface->isActiveAndEnabled() && surface->PaintAt(at, radius, color, strength)) ++reached;
    return reached;
}
