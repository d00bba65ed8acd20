#pragma once
// The root of an interface tree: lays out every RectTransform below it and lists its graphics in
// draw order (parents before children, siblings in order). Screen-space canvases cover the screen
// in canvas units (screen pixels / scale factor, from a CanvasScaler on the same object); a world-
// space canvas is placed in the 3D scene by its Transform, for texts standing in the world. Placed
// by scenes; UiSystem and EventSystem ask it for layout every frame.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

class Graphic;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    static void Describe(Fields<Canvas>& f);

    // One graphic to draw, with the clip rectangle (screen pixels) of the masks above it.
    struct DrawItem {
        Graphic* graphic = nullptr;
        bool clipped = false;
        Rect clip;
    };

    Canvas();
    ~Canvas() override;

    void Awake() override;

    bool isScreenSpace() const { return renderMode == CanvasRenderMode::ScreenSpaceOverlay; }
    // No enabled Canvas above it: it lays out its own tree.
    bool isRootCanvas() const;
    float scaleFactor() const { return scaleFactor_; }
    // Root canvas units to screen pixels (screen space) or world units (world space).
    const Matrix4x4& rootToTarget() const { return rootToTarget_; }

    // Recomputes every rect below this canvas, inactive objects' too (so they can be queried), and
    // the draw order of the active graphics.
    void Layout();
    const std::vector<DrawItem>& drawOrder() const { return drawOrder_; }

    // Active, enabled root canvases by sortingOrder (ties keep creation order): the draw order of
    // the whole interface, back to front.
    static std::vector<Canvas*> RootCanvases();
    // Lays out every root canvas now.
    static void ForceUpdateCanvases();
    // The root canvas above (or on) `object`, enabled or not; null outside any canvas.
    static Canvas* RootOf(const GameObject* object);

private:
    void LayoutChildren(Transform* parent, const Rect& parentRect, const Matrix4x4& parentToCanvas, bool visible,
                        bool clipped, const Rect& clip);
    void Collect(GameObject* object, bool clipped, const Rect& clip);

    // Every canvas alive, in creation order: asked several times a frame, so kept rather than
    // searched for among all components.
    static std::vector<Canvas*>& Alive();

    float scaleFactor_ = 1;
    Matrix4x4 rootToTarget_ = Matrix4x4::identity;
    std::vector<DrawItem> drawOrder_;
};
