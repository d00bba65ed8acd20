/*
 * Turns rich text into positioned quads and remembers the results. Layout looks the text and style
 * up in the cache and on a miss runs Build, which flattens the parsed runs into items, has
 * BreakLines group them into lines, then places the lines and fetches atlas UVs. AppendTo later
 * turns the mesh into draw-list quads. Items, lines and the shaping buffer are members reused by
 * every Build, so a layout object handles one text at a time, and the atlas generation ties cached
 * UVs to the atlas contents they came from.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_utf8.h"

namespace {

// Recently laid out texts kept; past this the cache starts over (a screen holds far fewer).
constexpr size_t kCacheLimit = 512;

// The no-break space U+00A0 is not listed, so it gives no place to wrap.
bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Ideographs, kana and hangul may break before and after any character.
bool BreaksAround(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

void AppendBytes(std::string& key, const void* data, size_t size) { key.append(static_cast<const char*>(data), size); }

// The key is the text, a zero byte, nine floats and three flags. The tail has a fixed length, so
// two keys are equal only when text and style match byte for byte, even if the text holds zero
// bytes itself. A new style field that changes the layout has to be added here, or texts differing
// only in it would share one mesh.
std::string CacheKey(const std::string& richText, const TextStyle& style) {
    std::string key;
    key.reserve(richText.size() + 48);
    key = richText;
    key.push_back('\0');
    const float numbers[] = {style.fontSize, style.color.r, style.color.g,     style.color.b,    style.color.a,
                             style.width,    style.height,  style.lineSpacing, style.rasterScale};
    AppendBytes(key, numbers, sizeof numbers);
    const char flags[] = {static_cast<char>(style.alignment), style.wrap, style.bold};
    AppendBytes(key, flags, sizeof flags);
    return key;
}

}  // namespace

// One shaped glyph, icon or hard break, in reading order. Advances are already in text units, so
// runs of different sizes can be summed along a line.
struct TextLayout::Item {
    enum Kind { kGlyph, kSprite, kBreak } kind = kGlyph;
    float advance = 0;  // text units
    float xOffset = 0, yOffset = 0;
    float size = 0;     // font size in force, text units
    float voffset = 0;  // baseline raised, text units
    int font = 0;
    uint32_t glyph = 0;
    int rasterPixels = 0;
    int sprite = -1;
    bool space = false;        // may hang past the line's end, never starts a wrapped line
    bool breakBefore = false;  // a line may start here
    bool clusterStart = true;  // marks and ligature parts stay with their base
};

struct TextLayout::Line {
    size_t begin = 0, end = 0;  // items
    float width = 0;            // without trailing spaces
    float ascent = 0, descent = 0;
};

TextLayout::TextLayout(FontLibrary& fonts) : fonts_(fonts) {}

// Defined here because the header only declares Item, Line and ShapedGlyph, and destroying their
// vectors needs the full types.
TextLayout::~TextLayout() = default;

TextLayout& TextLayout::Shared() {
    static TextLayout layout(FontLibrary::Shared());
    return layout;
}

bool TextLayout::IsCurrent(const TextMesh& mesh) const { return mesh.atlasGeneration == fonts_.atlasGeneration(); }

TextMesh TextLayout::Layout(const std::string& richText, const TextStyle& style) {
    // Meshes made before the atlas was cleared hold UVs into its old contents, so one generation
    // change drops them all.
    if (cacheGeneration_ != fonts_.atlasGeneration() || cache_.size() >= kCacheLimit) {
        cache_.clear();
        cacheGeneration_ = fonts_.atlasGeneration();
    }
    std::string key = CacheKey(richText, style);
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;

    TextMesh mesh;
    // A glyph that fills the atlas clears it and makes the UVs taken so far stale: lay out again on
    // the fresh atlas, which holds the whole text.
    for (int attempt = 0; attempt < 3; ++attempt) {
        uint64_t generation = fonts_.atlasGeneration();
        Build(richText, style, mesh);
        if (fonts_.atlasGeneration() == generation) break;
    }
    // Build itself may have cleared the atlas, which makes the meshes cached earlier stale too;
    // they must go before the new one is stored under the new generation.
    if (cacheGeneration_ != fonts_.atlasGeneration()) {
        cache_.clear();
        cacheGeneration_ = fonts_.atlasGeneration();
    }
    cache_.emplace(std::move(key), mesh);
    return mesh;
}

void TextLayout::Build(const std::string& richText, const TextStyle& style, TextMesh& mesh) {
    mesh = TextMesh{};
    items_.clear();
    const float rasterScale = style.rasterScale > 0 ? style.rasterScale : 1.0f;
    std::vector<ShapedGlyph>& shaped = shaped_;
    // Both flags live across runs, so a wrap is still possible where a tag falls between a space
    // and the next word.
    bool afterSpace = false;
    bool afterIdeograph = false;
    for (const RichTextRun& run : RichText::Parse(richText)) {
        const float size = style.fontSize * run.sizeScale;
        const float voffset = run.voffsetEm * style.fontSize;
        if (run.lineBreak) {
            Item item;
            item.kind = Item::kBreak;
            item.size = size;
            items_.push_back(item);
            afterSpace = afterIdeograph = false;
            continue;
        }
        if (run.sprite >= 0) {
            Item item;
            item.kind = Item::kSprite;
            item.advance = size;
            item.size = size;
            item.voffset = voffset;
            item.sprite = run.sprite;
            item.breakBefore = afterSpace || afterIdeograph;
            items_.push_back(item);
            // An icon offers no break after itself, so an icon and the digits right behind it wrap
            // as one piece.
            afterSpace = afterIdeograph = false;
            continue;
        }
        // Text is shaped at a whole pixel size and scaled back by unit. Size 10 at raster scale
        // 1.25 is 12.5, rounded to 13 pixels; unit is then 10/13, so an advance of 13 pixels
        // becomes 10 text units again. Runs that round to zero pixels are left out.
        const int pixels = static_cast<int>(std::lround(size * rasterScale));
        if (pixels < 1) continue;
        shaped.clear();
        fonts_.Shape(run.text, static_cast<float>(pixels), run.bold || style.bold, shaped);
        const float unit = size / static_cast<float>(pixels);
        for (size_t i = 0; i < shaped.size(); ++i) {
            const ShapedGlyph& glyph = shaped[i];
            size_t at = std::min<size_t>(glyph.cluster, run.text.size() - 1);
            char32_t cp = TextUtf8::Next(run.text, at);
            Item item;
            item.advance = glyph.xAdvance * unit;
            item.xOffset = glyph.xOffset * unit;
            item.yOffset = glyph.yOffset * unit;
            item.size = size;
            item.voffset = voffset;
            item.font = glyph.font;
            item.glyph = glyph.glyph;
            item.rasterPixels = pixels;
            item.clusterStart = i == 0 || glyph.cluster != shaped[i - 1].cluster;
            item.space = IsSpace(cp);
            bool ideograph = BreaksAround(cp);
            // In "ab cd" the c may start a line because a space came before it; the space itself
            // may not. An ideograph allows a break on both sides, and glyphs inside a cluster
            // never allow one.
            item.breakBefore = item.clusterStart && (afterSpace || ideograph || afterIdeograph) && !item.space;
            if (item.clusterStart) {
                afterSpace = item.space;
                afterIdeograph = ideograph;
            }
            items_.push_back(item);
        }
    }

    BreakLines(style);

    // Vertical metrics: a line is as tall as its largest size, and never less than the plain line.
    const FontMetrics metrics = fonts_.Metrics();
    const float spacing = style.lineSpacing;
    float naturalHeight = metrics.lineHeight * style.fontSize;
    std::vector<float> baselines(lines_.size());
    float baseline = 0;
    // Baselines run down from 0 at the block's top. With ascender 0.9, descender 0.3, line height
    // 1.2 and a style size of 20, a line of size 20 above one of size 40 is max(6 + 36, 24) = 42
    // apart: baselines -18 and -60, and a block 72 high at spacing 1.
    for (size_t k = 0; k < lines_.size(); ++k) {
        Line& line = lines_[k];
        float largest = 0;
        for (size_t i = line.begin; i < line.end; ++i) largest = std::max(largest, items_[i].size);
        // An empty line has no items to measure, so it takes the style's size and blank lines keep
        // their height.
        if (line.begin == line.end) largest = style.fontSize;
        line.ascent = metrics.ascender * largest;
        line.descent = metrics.descender * largest;
        if (k == 0) {
            baseline = -line.ascent;
        } else {
            const Line& previous = lines_[k - 1];
            float natural = std::max(previous.descent + line.ascent, naturalHeight);
            baseline -= natural * spacing;
        }
        baselines[k] = baseline;
    }
    float blockHeight = lines_.empty() ? 0 : -baselines.back() + lines_.back().descent;

    // Depends on the order of TextAlignment, three columns to a row: MiddleRight is 5, so column 2
    // and row 1.
    int column = static_cast<int>(style.alignment) % 3;
    int row = static_cast<int>(style.alignment) / 3;
    // The height of the block's top above the rect's bottom. In a rect 100 high, a block of 40 has
    // its top at 100, 70 or 40. A block taller than the rect runs over its edges, as nothing is
    // cut here.
    float top = row == 0 ? style.height : row == 1 ? (style.height + blockHeight) / 2 : blockHeight;

    const Texture* atlas = &fonts_.atlas();
    mesh.atlas = atlas;
    mesh.lineCount = static_cast<int>(lines_.size());
    mesh.glyphs.reserve(items_.size());
    mesh.preferredHeight = blockHeight;
    const Color spriteColor(1, 1, 1, style.color.a);
    for (size_t k = 0; k < lines_.size(); ++k) {
        const Line& line = lines_[k];
        float x = column == 0 ? 0 : column == 1 ? (style.width - line.width) / 2 : style.width - line.width;
        const float y = top + baselines[k];
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items_[i];
            if (item.kind == Item::kSprite) {
                // Centred on the middle of the font's box, as the digits beside it are.
                float bottom = y + item.voffset + ((metrics.ascender - metrics.descender) / 2 - 0.5f) * item.size;
                mesh.sprites.push_back({Rect(x, bottom, item.size, item.size), item.sprite, spriteColor});
            } else if (item.kind == Item::kGlyph) {
                const AtlasGlyph glyph = fonts_.Glyph(item.font, item.glyph, item.rasterPixels);
                // Glyphs without pixels add no quad but still advance x below.
                if (glyph.width > 0) {
                    // Raster pixels to text units; exact even where the pixel size was rounded.
                    const float scale = item.size / static_cast<float>(item.rasterPixels);
                    Rect rect(x + item.xOffset + glyph.bearingX * scale,
                              y + item.voffset + item.yOffset + (glyph.bearingY - glyph.height) * scale,
                              glyph.width * scale, glyph.height * scale);
                    mesh.glyphs.push_back({rect, glyph.uv, style.color});
                }
            }
            x += item.advance;
        }
    }

    // The widest line if nothing wrapped: hard breaks only, trailing spaces left out.
    float width = 0, trailing = 0;
    for (const Item& item : items_) {
        if (item.kind == Item::kBreak) {
            mesh.preferredWidth = std::max(mesh.preferredWidth, width - trailing);
            width = trailing = 0;
            continue;
        }
        width += item.advance;
        // Advances of 5, a space of 3, 5 and a space of 3 sum to 16 with 3 trailing, giving 13. A
        // later glyph resets trailing, so inner spaces count.
        trailing = item.space ? trailing + item.advance : 0;
    }
    mesh.preferredWidth = std::max(mesh.preferredWidth, width - trailing);
    mesh.atlasGeneration = fonts_.atlasGeneration();
}

// Fills lines_ from items_ greedily: an item that would pass the limit ends the line at the last
// break opportunity, and the items from there on move down. With a width of 50 and advances of 10,
// "aa bbb" overflows at the last b, breaks before the first b, and leaves lines of width 20 and
// 30.
void TextLayout::BreakLines(const TextStyle& style) {
    lines_.clear();
    const bool wrap = style.wrap && style.width > 0;
    // A hair of slack so a text measured to fit its rect exactly does not wrap on rounding.
    const float limit = style.width + 0.01f;
    size_t begin = 0;
    float x = 0;
    size_t lastBreak = 0;  // 0: none on this line yet (a line never breaks before its first item)
    // Reads begin by reference, so it has to run before begin moves on.
    auto finish = [&](size_t end) {
        Line line;
        line.begin = begin;
        line.end = end;
        float width = 0, trailing = 0;
        for (size_t i = begin; i < end; ++i) {
            width += items_[i].advance;
            trailing = items_[i].space ? trailing + items_[i].advance : 0;
        }
        line.width = width - trailing;
        lines_.push_back(line);
    };
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.kind == Item::kBreak) {
            finish(i);
            begin = i + 1;
            x = 0;
            lastBreak = 0;
            continue;
        }
        if (item.breakBefore && i > begin) lastBreak = i;
        if (wrap && !item.space && i > begin && x + item.advance > limit) {
            size_t at = lastBreak > begin ? lastBreak : i;
            // No break opportunity: cut the word, but between clusters so marks keep their base.
            while (at > begin && !items_[at].clusterStart) --at;
            // When the whole line so far is a single cluster there is nowhere to cut, so it runs
            // past the limit instead of leaving an empty line behind.
            if (at > begin) {
                finish(at);
                begin = at;
                while (begin < i && items_[begin].space) ++begin;
                lastBreak = 0;
                x = 0;
                for (size_t k = begin; k < i; ++k) x += items_[k].advance;
            }
        }
        x += item.advance;
    }
    // Runs even with nothing left over, so an empty text has one line and a text ending in a break
    // has an empty one after it.
    finish(items_.size());
}

void TextLayout::AppendTo(UiDrawList& list, const TextMesh& mesh, Vector2 origin, float scale,
                          const std::function<const Texture*(int)>& spriteTexture) {
    // Corners go bottom-left, bottom-right, top-right, top-left; the UV arrays below must keep the
    // same order or pictures would come out turned or mirrored.
    auto corners = [&](const Rect& rect, Vector2 out[4]) {
        float x0 = origin.x + rect.x * scale, y0 = origin.y + rect.y * scale;
        float x1 = origin.x + rect.xMax() * scale, y1 = origin.y + rect.yMax() * scale;
        out[0] = {x0, y0};
        out[1] = {x1, y0};
        out[2] = {x1, y1};
        out[3] = {x0, y1};
    };
    Vector2 points[4];
    Vector2 uvs[4];
    if (mesh.atlas && !mesh.glyphs.empty()) {
        list.SetAlphaIsCoverage(true);
        for (const TextGlyphQuad& quad : mesh.glyphs) {
            corners(quad.rect, points);
            uvs[0] = {quad.uv.xMin(), quad.uv.yMin()};
            uvs[1] = {quad.uv.xMax(), quad.uv.yMin()};
            uvs[2] = {quad.uv.xMax(), quad.uv.yMax()};
            uvs[3] = {quad.uv.xMin(), quad.uv.yMax()};
            list.AddQuad(mesh.atlas, points, uvs, quad.color);
        }
        list.SetAlphaIsCoverage(false);
    }
    if (mesh.sprites.empty() || !spriteTexture) return;
    const Vector2 whole[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const TextSpriteQuad& quad : mesh.sprites) {
        const Texture* texture = spriteTexture(quad.sprite);
        if (!texture) continue;
        corners(quad.rect, points);
        list.AddQuad(texture, points, whole, quad.color);
    }
}
