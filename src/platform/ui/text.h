#pragma once
// A label: rich text (size, voffset, sprite icons, bold, line breaks) laid out by TextLayout inside
// its RectTransform, in its colour. Placed by scenes and templates; game code sets its text. Under a
// world-space Canvas it stands in the 3D scene.

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool bold = false;

    static void Describe(Fields<Text>& f);

    void SetText(std::string value) { text = std::move(value); }
    // The size the text wants in its own units: the widest line unwrapped, and the laid-out height.
    float preferredWidth();
    float preferredHeight();

    void Populate(UiDrawList& list, const Matrix4x4& toTarget) override;

private:
    TextMesh Mesh();
};
