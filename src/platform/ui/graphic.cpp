/*
 * Works out the colour an interface element is drawn with and whether a screen point hits its box.
 * The hit test has two routes: a canvas standing in the scene compares the point with the box's
 * projected corners, while a screen-space one carries the point back into local units.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

void Graphic::Describe(Fields<Graphic>& f) {
    f("color", &Graphic::color);
    f("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor() const {
    Color c = color * tint_;
    c.a *= CanvasGroup::CombinedAlpha(gameObject());
    return c;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt || !rt->canvas()) return false;
    if (!rt->canvas()->isScreenSpace()) {
        // A box standing in the 3D scene: inside its projected quad (either winding).
        Vector2 c[4];
        if (!rt->ScreenCorners(c)) return false;
        // The sign of each cross product tells on which side of edge a-b the point lies. Inside a
        // convex quad the signs never disagree; a zero, from a point on an edge's line, sets
        // neither flag.
        bool negative = false, positive = false;
        for (int i = 0; i < 4; ++i) {
            Vector2 a = c[i], b = c[(i + 1) % 4];
            float cross = (b.x - a.x) * (screenPoint.y - a.y) - (b.y - a.y) * (screenPoint.x - a.x);
            negative = negative || cross < 0;
            positive = positive || cross > 0;
        }
        return !(negative && positive);
    }
    Matrix4x4 toLocal = rt->toTarget().inverse();
    if (toLocal == Matrix4x4::zero) return false;  // scaled to nothing
    Vector3 local = toLocal.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0});
    Rect r = rt->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}
