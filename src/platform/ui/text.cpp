/*
 * Connects a label to the shared text layout: Mesh packs the fields and the current rect into a
 * style and asks for a cached mesh, which the preferred sizes read and Populate draws. Populate
 * first collects the quads in a scratch list, then moves and tints each vertex on its way into the
 * real one.
 */
#include "platform/ui/text.h"

#include <vector>

#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprites.h"

void Text::Describe(Fields<Text>& f) {
    f.Inherit<Graphic>();
    f("text", &Text::text);
    f("fontSize", &Text::fontSize);
    f("alignment", &Text::alignment);
    f("wrap", &Text::wrap);
    f("lineSpacing", &Text::lineSpacing);
    f("bold", &Text::bold);
}

TextMesh Text::Mesh() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    TextStyle style;
    style.fontSize = fontSize;
    // Laid out in white and tinted while copying, so colour fades reuse the cached layout.
    style.color = Color::white;
    style.alignment = alignment;
    style.width = r.width;
    style.height = r.height;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.bold = bold;
    // On a screen canvas scaled by 1.5, a 36-unit text is rasterised at 54 pixels but keeps its
    // size in units; other texts use 1.
    style.rasterScale = canvas && canvas->isScreenSpace() ? canvas->scaleFactor() : 1;
    return TextLayout::Shared().Layout(text, style);
}

float Text::preferredWidth() { return Mesh().preferredWidth; }
float Text::preferredHeight() { return Mesh().preferredHeight; }

void Text::Populate(UiDrawList& list, const Matrix4x4& toTarget) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Color tint = DrawColor();
    if (tint.a <= 0) return;
    TextMesh mesh = Mesh();

    // Laid out flat in the text's own units, then carried through its full matrix so rotated,
    // scaled and world-space texts come out right.
    static UiDrawList scratch;
    // The list outlives the call and is shared by all labels, so the previous label's quads must
    // go first.
    scratch.Clear();
    // Mesh coordinates start at the rect's bottom-left corner, so the rect's minimum brings them
    // into the space toTarget expects.
    TextLayout::AppendTo(scratch, mesh, rt->rect().min(), 1, [](int index) -> const Texture* {
        const Sprite* icon = Sprites::Icon(index);
        return icon ? icon->texture.get() : nullptr;
    });
    std::vector<UiVertex> vertices;
    for (const UiDrawCommand& command : scratch.commands()) {
        vertices.clear();
        for (int i = command.firstVertex; i < command.firstVertex + command.vertexCount; ++i) {
            UiVertex v = scratch.vertices()[i];
            Vector3 p = toTarget.MultiplyPoint3x4({v.position.x, v.position.y, 0});
            v.position = {p.x, p.y};
            v.color = v.color * tint;
            vertices.push_back(v);
        }
        list.SetAlphaIsCoverage(command.alphaIsCoverage);
        list.AddTriangles(command.texture, vertices);
    }
    // The flag is state of the list and must not carry over to the next graphic.
    list.SetAlphaIsCoverage(false);
}
