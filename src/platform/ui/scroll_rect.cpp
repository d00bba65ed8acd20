/*
 * Turns pointer drags into moves of the content's anchored position. OnBeginDrag stores where the
 * pointer and content started, OnDrag works out the wanted position from those, and ScrollBy
 * limits the step to the viewport's edges. ScrollBy depends on no drag state, so it can also be
 * called on its own.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

void ScrollRect::Describe(Fields<ScrollRect>& f) {
    f("content", &ScrollRect::content);
    f("viewport", &ScrollRect::viewport);
    f("horizontal", &ScrollRect::horizontal);
    f("vertical", &ScrollRect::vertical);
}

RectTransform* ScrollRect::View() const { return viewport ? viewport : GetComponent<RectTransform>(); }

Vector2 ScrollRect::PixelsPerUnit() const {
    RectTransform* view = View();
    if (!view) return Vector2::one;
    Vector3 c[4];
    view->GetWorldCorners(c);
    Rect r = view->rect();
    // A viewport 150 units wide that covers 300 pixels gives 2, so a 10 pixel drag moves 5 units.
    // Empty or collapsed boxes fall back to 1, which keeps OnDrag from dividing by zero.
    float sx = r.width > 0 ? Vector3::Distance(c[0], c[3]) / r.width : 1;
    float sy = r.height > 0 ? Vector3::Distance(c[0], c[1]) / r.height : 1;
    return {sx > 0 ? sx : 1, sy > 0 ? sy : 1};
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content) return;
    dragging_ = true;
    startPointer_ = data.pressPosition;  // the content follows the finger from where it went down
    startContent_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !content) return;
    Vector2 moved = (data.position - startPointer_) / PixelsPerUnit();
    // Measured from the start of the drag, not added up event by event, so a finger that
    // overshoots the end must come back the same distance before the content moves again.
    Vector2 wanted = startContent_ + Vector2(horizontal ? moved.x : 0, vertical ? moved.y : 0);
    ScrollBy(wanted - content->anchoredPosition);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::ScrollBy(Vector2 delta) {
    RectTransform* view = View();
    if (!content || !view) return;
    // The layout brings the local position and rects up to date with earlier anchoredPosition
    // changes; otherwise the limits below would be worked out from an old place.
    if (Canvas* canvas = Canvas::RootOf(gameObject())) canvas->Layout();
    // Content box in viewport units, as of the layout, shifted by the requested move.
    Rect box = content->rect();
    Vector2 pivotPoint = Vector2(content->transform()->localPosition()) + delta;
    Vector2 min = pivotPoint + box.min(), max = pivotPoint + box.max();
    Rect v = view->rect();
    auto clampAxis = [](float lo, float hi, float viewLo, float viewHi) {
        // Content smaller than the view sticks to the view's top or left edge; larger content may
        // not leave a gap at either end.
        if (hi - lo <= viewHi - viewLo) return 0.0f;
        if (lo > viewLo) return viewLo - lo;
        if (hi < viewHi) return viewHi - hi;
        return 0.0f;
    };
    Vector2 fix;
    if (max.x - min.x <= v.width) fix.x = v.xMin() - min.x;
    else fix.x = clampAxis(min.x, max.x, v.xMin(), v.xMax());
    if (max.y - min.y <= v.height) fix.y = v.yMax() - max.y;
    else fix.y = clampAxis(min.y, max.y, v.yMin(), v.yMax());
    // With a view from -100 to 100 and content that the move would put at -250 to 90, the fix is
    // 10, so a requested -30 becomes -20. Locked axes are zeroed afterwards, so the fix can't move
    // them either.
    Vector2 step = delta + fix;
    if (!horizontal) step.x = 0;
    if (!vertical) step.y = 0;
    content->anchoredPosition += step;
}
