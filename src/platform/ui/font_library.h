#pragma once
// The fonts texts are drawn with: finds the installed font files at run time, picks a font per
// character by script (Latin and Cyrillic, CJK, Thai fall back along a chain), shapes with HarfBuzz
// and rasterises glyphs with FreeType into one shared coverage atlas. TextLayout uses Shared(), which
// lives as long as the process; tests may make their own over other folders. Owns the font handles
// and the atlas. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

class Texture;

// One shaped glyph, in pixels at the size it was shaped at; y up.
struct ShapedGlyph {
    int font = 0;          // FontLibrary's face id, for Glyph()
    uint32_t glyph = 0;    // glyph index in that face
    uint32_t cluster = 0;  // byte offset of its first character in the shaped text
    float xAdvance = 0;
    float xOffset = 0;
    float yOffset = 0;
};

// Where a rasterised glyph sits in the atlas, in pixels at its size; empty glyphs (spaces) have no area.
struct AtlasGlyph {
    float width = 0;
    float height = 0;
    float bearingX = 0;  // from the pen position to the bitmap's left edge
    float bearingY = 0;  // from the baseline up to the bitmap's top edge
    Rect uv;             // in the atlas, v up
};

// Vertical metrics of the primary font, per pixel of font size.
struct FontMetrics {
    float ascender = 0.8f;
    float descender = 0.2f;  // below the baseline, positive
    float lineHeight = 1.2f;
};

class FontLibrary {
public:
    // Folders searched for the font files, in order.
    explicit FontLibrary(std::vector<std::string> folders = DefaultFolders());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontLibrary& Shared();
    static std::vector<std::string> DefaultFolders();

    // The player's language ("ja", "ko", "zh-TW", "zh-CN"...): chooses the regional CJK face and the
    // shaping language. A change of CJK face resets the atlas.
    void SetLanguage(std::string_view language);
    // Whether any font file was found.
    bool HasFonts() const;

    // Shapes UTF-8 text at `pixelSize`, split into pieces of one script and one font, appending the
    // glyphs in visual order. Synthetic bold widens the advances. Without fonts it appends nothing
    // (and warns once).
    void Shape(std::string_view text, float pixelSize, bool bold, std::vector<ShapedGlyph>& out);
    // The glyph rasterised into the atlas at a whole pixel size (1..512), added on first use.
    const AtlasGlyph& Glyph(int font, uint32_t glyph, int pixelSize);
    FontMetrics Metrics();

    Texture& atlas();
    // Goes up whenever the atlas is cleared (full, or the language changed): UVs taken before are stale.
    uint64_t atlasGeneration() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
