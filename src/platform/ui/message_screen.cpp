/*
 * Builds a full-screen message from a canvas, a panel and four children: a rule, a title, a body
 * and a hint. The children are anchored to the panel's edges and the body takes the height left
 * between them, so the layout constants depend on each other: changing a height moves the body
 * too.
 */
#include "platform/ui/message_screen.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Over every canvas the game may have left, the system keyboard's strip included.
constexpr int kSortingOrder = 32500;
// In canvas units of a 2688-unit-high screen, as the rest of the interface is laid out.
constexpr float kMargin = 90;
constexpr float kTitleHeight = 260;
constexpr float kHintHeight = 200;
constexpr float kGap = 60;  // between the title's rule and the message

constexpr Color kPanelColor = Color::FromBytes(22, 24, 28);
constexpr Color kEdgeColor = Color::FromBytes(232, 138, 44);
constexpr Color kTitleColor = Color::FromBytes(255, 255, 255);
constexpr Color kMessageColor = Color::FromBytes(236, 232, 224);
constexpr Color kHintColor = Color::FromBytes(150, 156, 166);

// Fits the object to its parent. Where the two anchors differ, size is added to the span between
// them, so a negative value insets the box; where they are equal it is the plain size.
void Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform* rt = object->GetComponent<RectTransform>();
    if (!rt) rt = object->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
}

Text* Label(const char* name, Transform* parent, const std::string& value, float size, Color color,
            TextAlignment alignment) {
    Text* text = GameObject::Create(name, parent)->AddComponent<Text>();
    text->SetText(value);
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    text->wrap = true;
    text->raycastTarget = false;
    return text;
}

}  // namespace

GameObject* MessageScreen::Show(const std::string& title, const std::string& message, const std::string& hint) {
    GameObject* root = GameObject::Create("MessageScreen");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1242, 2688};
    scaler->matchWidthOrHeight = 0;

    Image* panel = GameObject::Create("Panel", root->transform())->AddComponent<Image>();
    panel->color = kPanelColor;
    // Anchors at opposite corners with no added size cover the whole canvas. The panel keeps
    // raycastTarget on, while the rule and labels turn it off.
    Place(panel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Transform* p = panel->transform();

    Image* edge = GameObject::Create("Edge", p)->AddComponent<Image>();
    edge->color = kEdgeColor;
    edge->raycastTarget = false;
    // The rule hangs 90 + 260 = 350 units below the top, with a margin of 90 at each side.
    Place(edge->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -(kMargin + kTitleHeight)}, {-2 * kMargin, 8});

    Text* heading = Label("Title", p, title, 72, kTitleColor, TextAlignment::LowerLeft);
    heading->bold = true;
    // The title spans 90 to 310 units below the top, leaving 40 clear above the rule.
    Place(heading->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -kMargin}, {-2 * kMargin, kTitleHeight - 40});

    Text* body = Label("Message", p, message, 52, kMessageColor, TextAlignment::UpperLeft);
    body->lineSpacing = 1.15f;
    // The body must clear 410 units at the top (90 + 260 + 60) and 290 at the bottom (90 + 200).
    // Its height is therefore the panel's less 700, and its centre moves by (200 - 260 - 60) / 2 =
    // -60.
    Place(body->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (kHintHeight - kTitleHeight - kGap) / 2},
          {-2 * kMargin, -(2 * kMargin + kTitleHeight + kGap + kHintHeight)});

    Text* closing = Label("Hint", p, hint, 46, kHintColor, TextAlignment::MiddleLeft);
    Place(closing->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, kMargin}, {-2 * kMargin, kHintHeight});
    return root;
}
