/*
 * Places the RectTransforms below a root canvas and, in the same walk, lists the graphics to draw
 * with their clip rectangles. ForceUpdateCanvases runs Layout on each root in sorting order;
 * Layout sets the root rectangle, the scale and the matrix to the target, then LayoutChildren
 * descends. A parent must be placed before its children, which are computed from its rectangle and
 * matrix. The roots are picked from a list that each Canvas joins on construction and leaves on
 * destruction.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

void Canvas::Describe(Fields<Canvas>& f) {
    f("renderMode", &Canvas::renderMode);
    f("sortingOrder", &Canvas::sortingOrder);
}

std::vector<Canvas*>& Canvas::Alive() {
    static std::vector<Canvas*> alive;
    return alive;
}

Canvas::Canvas() { Alive().push_back(this); }

Canvas::~Canvas() { std::erase(Alive(), this); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

// A disabled canvas above does not count, so a canvas nested in it is a root of its own.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

// Each enabled canvas on the way up replaces the one found, so the topmost enabled one wins. A
// disabled canvas is taken only while nothing is found: if all are disabled, the nearest is
// returned. A null object gives null.
Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* found = nullptr;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled() || !found) found = c;
    return found;
}

void Canvas::Layout() {
    RectTransform* root = GetComponent<RectTransform>();
    if (!root) return;
    drawOrder_.clear();
    Rect rootRect;
    if (isScreenSpace()) {
        const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
        CanvasScaler* scaler = GetComponent<CanvasScaler>();
        scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFactorFor(w, h) : 1.0f;
        // Keeps the divisions below from meeting zero or a negative factor.
        if (scaleFactor_ <= 0) scaleFactor_ = 1;
        // A 1920x1080 screen at factor 2 gives a size of 960x540 and a root rectangle starting at
        // (-480, -270); rootToTarget_ doubles that corner and adds (960, 540), which lands it on
        // (0, 0).
        Vector2 size(w / scaleFactor_, h / scaleFactor_);
        // The root fills the screen; its fields say so for anyone reading them.
        root->anchorMin = root->anchorMax = Vector2::zero;
        root->pivot = {0.5f, 0.5f};
        root->sizeDelta = size;
        root->anchoredPosition = size * 0.5f;
        rootRect = Rect(-size * 0.5f, size);
        rootToTarget_ = Matrix4x4::Translate({w * 0.5f, h * 0.5f, 0}) * Matrix4x4::Scale({scaleFactor_, scaleFactor_, 1});
    } else {
        scaleFactor_ = 1;
        // The pivot is the origin: size 200x100 with pivot (0.5, 0.5) starts at (-100, -50).
        rootRect = Rect(-Vector2::Scale(root->pivot, root->sizeDelta), root->sizeDelta);
        rootToTarget_ = transform()->localToWorldMatrix();
    }
    root->PlaceAsRoot(rootRect, this);
    const bool visible = gameObject()->activeInHierarchy() && enabled();
    Rect clip;
    bool clipped = false;
    if (visible) Collect(gameObject(), clipped, clip);
    // Runs for a hidden canvas too, so its rectangles are still updated while drawOrder_ stays
    // empty.
    LayoutChildren(transform(), rootRect, Matrix4x4::identity, visible, clipped, clip);
}

void Canvas::Collect(GameObject* object, bool clipped, const Rect& clip) {
    if (!object->GetComponent<Graphic>()) return;  // most interface objects are only placement
    for (Graphic* g : object->GetComponents<Graphic>())
        if (g->enabled()) drawOrder_.push_back({g, clipped, clip});
}

void Canvas::LayoutChildren(Transform* parent, const Rect& parentRect, const Matrix4x4& parentToCanvas, bool visible,
                            bool clipped, const Rect& clip) {
    for (Transform* child : parent->children()) {
        GameObject* object = child->gameObject();
        RectTransform* rt = object->GetComponent<RectTransform>();
        if (!rt) continue;  // a plain Transform ends the interface tree
        rt->Place(parentRect, parentToCanvas, this);
        // activeSelf is enough here, because `visible` already carries the state of the objects
        // above.
        const bool childVisible = visible && object->activeSelf();
        bool childClipped = clipped;
        Rect childClip = clip;
        RectMask2D* mask = object->GetComponent<RectMask2D>();
        Rect box;
        if (childVisible && mask && mask->enabled() && rt->ScreenRect(box)) {
            if (childClipped) {
                // Nested masks intersect: x from 0 to 100 inside 50 to 150 leaves 50 to 100.
                float x0 = Mathf::Max(box.xMin(), childClip.xMin()), y0 = Mathf::Max(box.yMin(), childClip.yMin());
                float x1 = Mathf::Min(box.xMax(), childClip.xMax()), y1 = Mathf::Min(box.yMax(), childClip.yMax());
                // Boxes that do not meet, such as 60 to 100 against 0 to 40, give x0 = 60 and x1 =
                // 40; the Max turns that into zero width at 60, not a negative one.
                box = Rect::MinMaxRect(x0, y0, Mathf::Max(x0, x1), Mathf::Max(y0, y1));
            }
            childClipped = true;
            childClip = box;
        }
        // Collecting before descending lists a parent's graphics ahead of its children's. A mask's
        // own graphics are clipped by its box as well.
        if (childVisible) Collect(object, childClipped, childClip);
        LayoutChildren(child, rt->rect(), rt->toCanvas(), childVisible, childClipped, childClip);
    }
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    World* world = World::Current();
    if (!world) return roots;
    for (Canvas* c : Alive()) {
        const GameObject* object = c->gameObject();
        // The list spans all worlds and may hold a canvas without an object, hence the null test
        // first.
        if (!object || object->world() != world || !object->activeInHierarchy() || c->IsDestroyed()) continue;
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder stay in the order they were constructed.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    // Nested canvases need no call of their own; the walk from their root places them.
    for (Canvas* c : RootCanvases()) c->Layout();
}
