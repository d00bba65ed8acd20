#pragma once
// Base of everything an interface element draws (Image, Text): its colour, whether it catches the
// pointer, and the tint a Button cross-fades over it. Lives on an object with a RectTransform (added
// in Awake when missing); its Canvas asks it for geometry in draw order.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

class RectTransform;
class UiDrawList;

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    static void Describe(Fields<Graphic>& f);

    void Awake() override;

    RectTransform* rectTransform() const;
    // Multiplies the colour when drawn; set by Button's transition.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // The colour it is drawn with: colour * tint, alpha times the combined alpha of its groups.
    Color DrawColor() const;

    // Whether a screen point (pixels) falls inside the element's box, whatever its rotation.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Appends the element's triangles; `toTarget` maps its local units to the list's space.
    virtual void Populate(UiDrawList& list, const Matrix4x4& toTarget) = 0;

private:
    Color tint_ = Color::white;
};
