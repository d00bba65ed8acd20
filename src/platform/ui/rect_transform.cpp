/*
 * Resolves anchors, pivot and size delta into a box, a Transform position and a matrix up to the
 * root canvas, then answers corner queries from those stored results. The root must be set with
 * PlaceAsRoot and its children then go through Place, since a child needs its parent's rect and
 * matrix. Field changes therefore show in the corner queries only after the next placement.
 */
#include "platform/ui/rect_transform.h"

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

void RectTransform::Describe(Fields<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin);
    f("anchorMax", &RectTransform::anchorMax);
    f("anchoredPosition", &RectTransform::anchoredPosition);
    f("sizeDelta", &RectTransform::sizeDelta);
    f("pivot", &RectTransform::pivot);
}

// Picks the point a pivot fraction of the way across the anchor box. For a parent running from
// -100 to 100 with anchors 0 and 1, pivot 0.5 gives 0 and pivot 0.25 gives -50.
Vector2 RectTransform::AnchorReference(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    Vector2 boxMin = parentRect.min() + Vector2::Scale(anchorMin, parentRect.size());
    Vector2 boxMax = parentRect.min() + Vector2::Scale(anchorMax, parentRect.size());
    return boxMin + Vector2::Scale(boxMax - boxMin, pivot);
}

Rect RectTransform::RectIn(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                           Vector2 pivot) {
    // With equal anchors the size is just sizeDelta; anchors apart add a share of the parent. A
    // 200 wide parent, anchors 0 and 1 and a delta of -20 give 180, and pivot 0.5 puts the left
    // edge at -90.
    Vector2 size = Vector2::Scale(anchorMax - anchorMin, parentRect.size()) + sizeDelta;
    return Rect(-Vector2::Scale(pivot, size), size);
}

void RectTransform::Place(const Rect& parentRect, const Matrix4x4& parentToCanvas, Canvas* canvas) {
    canvas_ = canvas;
    rect_ = RectIn(parentRect, anchorMin, anchorMax, sizeDelta, pivot);
    Vector2 reference = AnchorReference(parentRect, anchorMin, anchorMax, pivot);

    Transform* t = transform();
    Vector3 local = t->localPosition();
    // Game code moves interface elements through their Transform as often as through the anchored
    // position (the window animators do); the later of the two wins.
    if (placed_ && (local.x != written_.x || local.y != written_.y)) anchoredPosition = Vector2(local) - reference;
    Vector3 wanted(reference + anchoredPosition, local.z);
    if (wanted.x != local.x || wanted.y != local.y) t->SetLocalPosition(wanted);
    // The next Place compares against this to notice a move made through the Transform. Until
    // placed_ is set there is nothing to compare with, so the first layout keeps the
    // anchoredPosition field.
    written_ = wanted;
    placed_ = true;

    toCanvas_ = parentToCanvas * Matrix4x4::TRS(wanted, t->localRotation(), t->localScale());
}

void RectTransform::PlaceAsRoot(const Rect& rootRect, Canvas* canvas) {
    canvas_ = canvas;
    rect_ = rootRect;
    toCanvas_ = Matrix4x4::identity;
    placed_ = true;
    written_ = transform()->localPosition();
}

Matrix4x4 RectTransform::toTarget() const {
    Canvas* c = canvas_.get();
    return c ? c->rootToTarget() * toCanvas_ : toCanvas_;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Matrix4x4 m = toTarget();
    Rect r = rect_;
    corners[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    corners[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
    corners[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    corners[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

bool RectTransform::ScreenRect(Rect& out) const {
    Vector2 c[4];
    if (!ScreenCorners(c)) return false;
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (int i = 1; i < 4; ++i) {
        xMin = Mathf::Min(xMin, c[i].x);
        xMax = Mathf::Max(xMax, c[i].x);
        yMin = Mathf::Min(yMin, c[i].y);
        yMax = Mathf::Max(yMax, c[i].y);
    }
    out = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    return true;
}

bool RectTransform::ScreenCorners(Vector2 out[4]) const {
    Canvas* owner = canvas_.get();
    if (!owner || !placed_) return false;
    Vector3 c[4];
    GetWorldCorners(c);
    if (owner->isScreenSpace()) {
        for (int i = 0; i < 4; ++i) out[i] = Vector2(c[i].x, c[i].y);
        return true;
    }
    Camera* camera = Camera::main();
    if (!camera) return false;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = camera->WorldToScreenPoint(c[i]);
        // One corner at or behind the camera plane rejects the whole box; out may by then hold
        // some corners, so callers must ignore it on false.
        if (p.z <= 0) return false;
        out[i] = Vector2(p.x, p.y);
    }
    return true;
}
