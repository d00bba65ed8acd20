#pragma once
// A list that follows the finger: dragging moves its content inside the viewport, kept from
// leaving it. Vertical, horizontal or both; no inertia. Placed by scenes on the list's viewport
// object (usually with a RectMask2D); the garage lists fill its content.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/pointer_handlers.h"

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content = nullptr;   // a child of the viewport
    RectTransform* viewport = nullptr;  // this object's RectTransform when left empty
    bool horizontal = false;
    bool vertical = true;

    static void Describe(Fields<ScrollRect>& f);

    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    // Moves the content by `delta` viewport units, as far as the viewport allows.
    void ScrollBy(Vector2 delta);

private:
    RectTransform* View() const;
    // Screen pixels per viewport unit along each axis.
    Vector2 PixelsPerUnit() const;

    bool dragging_ = false;
    Vector2 startPointer_;
    Vector2 startContent_;
};
