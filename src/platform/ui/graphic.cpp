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
    if (!rt || !rt->canvas() || !rt->canvas()->isScreenSpace()) return false;
    Matrix4x4 toLocal = rt->toTarget().inverse();
    if (toLocal == Matrix4x4::zero) return false;  // scaled to nothing
    Vector3 local = toLocal.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0});
    Rect r = rt->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}
