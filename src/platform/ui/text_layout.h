#pragma once
// Lays out a rich text in a rectangle: runs from RichText, fonts, shaping and the atlas from a
// FontLibrary, lines broken and aligned, out comes a TextMesh of glyph and sprite quads that the Text
// widget hands to AppendTo each frame. Shared() serves the interface for the whole process and keeps
// the meshes of texts it laid out recently, so an unchanged text costs a lookup.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"

class FontLibrary;
struct ShapedGlyph;
class Texture;
class UiDrawList;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    float fontSize = 14;  // pixels (canvas units)
    Color color = Color::white;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float width = 0;  // the rect; a width of 0 never wraps
    float height = 0;
    bool wrap = true;
    float lineSpacing = 1;  // times the font's own line height
    bool bold = false;
    // Screen pixels per unit (the canvas scale): glyphs are rasterised at that size so they stay sharp.
    float rasterScale = 1;
};

// Units are the text's own, x right and y up from the rect's bottom-left corner.
struct TextGlyphQuad {
    Rect rect;
    Rect uv;  // in the atlas
    Color color;
};

struct TextSpriteQuad {
    Rect rect;  // a square of the font size (times the size tag in force)
    int sprite = 0;
    Color color;
};

struct TextMesh {
    std::vector<TextGlyphQuad> glyphs;
    std::vector<TextSpriteQuad> sprites;
    float preferredWidth = 0;   // the widest line without wrapping
    float preferredHeight = 0;  // all lines as laid out
    int lineCount = 0;
    const Texture* atlas = nullptr;
    uint64_t atlasGeneration = 0;  // the UVs hold while the library's generation is this one
};

class TextLayout {
public:
    explicit TextLayout(FontLibrary& fonts);
    ~TextLayout();
    static TextLayout& Shared();

    TextMesh Layout(const std::string& richText, const TextStyle& style);
    // False once the atlas has been cleared since the mesh was made: lay the text out again.
    bool IsCurrent(const TextMesh& mesh) const;

    // Adds the mesh's quads at `origin` (the rect's bottom-left) times `scale`: glyphs as coverage from
    // the atlas, then sprites with the texture spriteTexture(index) gives (none: the sprite is skipped).
    // Leaves the list's coverage flag off.
    static void AppendTo(UiDrawList& list, const TextMesh& mesh, Vector2 origin, float scale,
                         const std::function<const Texture*(int)>& spriteTexture);

private:
    struct Item;
    struct Line;

    void Build(const std::string& richText, const TextStyle& style, TextMesh& mesh);
    void BreakLines(const TextStyle& style);

    FontLibrary& fonts_;
    std::unordered_map<std::string, TextMesh> cache_;
    uint64_t cacheGeneration_ = 0;
    std::vector<Item> items_;  // kept between calls to save the allocations
    std::vector<Line> lines_;
    std::vector<ShapedGlyph> shaped_;
};
