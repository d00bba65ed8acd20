#pragma once
// The box of an interface element inside its parent's box: anchors, pivot, anchored position and
// size delta. Lives beside the object's Transform, which it keeps in step: the Transform's local
// position is the pivot point in the parent's rect, and its local scale and rotation act about the
// pivot. The Canvas at the root of the element's tree lays it out (Canvas::Layout).

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"
#include "platform/scene/field_registry.h"

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    static void Describe(Fields<RectTransform>& f);

    // The box in its own local units, relative to the pivot, as of the last layout.
    Rect rect() const { return rect_; }
    // Corners as of the last layout, in order bottom-left, top-left, top-right, bottom-right: screen
    // pixels under a screen-space canvas, world units under a world-space one.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The axis-aligned screen box of the corners (see ScreenCorners); false before the first layout.
    bool ScreenRect(Rect& out) const;
    // The box's corners in screen pixels (as GetWorldCorners orders them); under a world-space
    // canvas seen through the main camera. False when not laid out, or in world space with no main
    // camera or a corner behind it.
    bool ScreenCorners(Vector2 out[4]) const;
    // Local units of this element to the root canvas's units.
    const Matrix4x4& toCanvas() const { return toCanvas_; }
    // Local units to screen pixels (screen-space canvas) or world units (world-space canvas).
    Matrix4x4 toTarget() const;
    // The root Canvas this element was last laid out under.
    Canvas* canvas() const { return canvas_.get(); }

    // Places this element in its parent's box. Reconciles the Transform: a local position changed
    // directly since the last layout becomes the new anchored position.
    void Place(const Rect& parentRect, const Matrix4x4& parentToCanvas, Canvas* canvas);
    // For the root canvas: the box is given, the matrix is the identity.
    void PlaceAsRoot(const Rect& rootRect, Canvas* canvas);

    // The anchors' reference point for this pivot, in the parent's units (the Transform's local
    // position minus the anchored position).
    static Vector2 AnchorReference(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot);
    // The element's box in its own units for a parent box.
    static Rect RectIn(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 pivot);

private:
    Rect rect_{-50, -50, 100, 100};
    Matrix4x4 toCanvas_ = Matrix4x4::identity;
    Weak<Canvas> canvas_;
    Vector3 written_;
    bool placed_ = false;
};
