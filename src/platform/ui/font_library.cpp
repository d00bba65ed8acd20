/*
 * Turns text into positioned glyphs and glyphs into pixels of one shared atlas texture. Shape cuts
 * text into runs of one script and font, takes known words from a cache, shapes the rest with
 * HarfBuzz and appends the result with clusters as byte offsets into the text. Glyph draws a
 * shaped glyph with FreeType the first time it is asked for and remembers its place. Font files
 * are opened on first use. When the atlas fills up it is cleared and its generation rises, so
 * texture rectangles fetched earlier must be fetched again.
 */
#include "platform/ui/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/render/texture.h"
#include "platform/ui/text_utf8.h"

namespace {

// The values index kFamilyFiles and, doubled, the faces array, so the order here and in that table
// must match.
enum Family { kSans, kNotoSans, kCjk, kThai, kFamilyCount };

struct FamilyFiles {
    std::vector<const char*> regular;
    std::vector<const char*> bold;
};

// Font files per family by name, the first found in any folder wins.
const FamilyFiles kFamilyFiles[kFamilyCount] = {
    {{"DejaVuSans.ttf"}, {"DejaVuSans-Bold.ttf"}},
    {{"NotoSans-Regular.ttf"}, {"NotoSans-Bold.ttf"}},
    {{"NotoSansCJK-Regular.ttc", "NotoSansCJKsc-Regular.otf"}, {"NotoSansCJK-Bold.ttc", "NotoSansCJKsc-Bold.otf"}},
    {{"NotoSansThai-Regular.ttf", "NotoLoopedThai-Regular.ttf"}, {"NotoSansThai-Bold.ttf", "NotoLoopedThai-Bold.ttf"}},
};

// The class is packed into two bits of the key in FamilyFor, which leaves room for four values at
// most.
enum ScriptClass { kOtherScript, kCjkScript, kThaiScript, kScriptClassCount };

// The families tried for a character, indexed by the class of its script.
constexpr Family kChains[kScriptClassCount][kFamilyCount] = {
    {kSans, kNotoSans, kCjk, kThai},
    {kCjk, kSans, kNotoSans, kThai},
    {kThai, kSans, kNotoSans, kCjk},
};

// A full atlas doubles from 512 to 1024 to 2048; at the largest size it is cleared and reused.
constexpr int kFirstAtlasSize = 512;
constexpr int kLargestAtlasSize = 2048;
constexpr int kLargestGlyphPixels = 512;
// Shaped words kept; past this the word cache starts over.
constexpr size_t kWordCacheLimit = 8192;
// Synthetic bold thickens outlines by this fraction of the pixel size, as FreeType's own emboldening.
constexpr float kSyntheticBoldStrength = 1.0f / 24.0f;

ScriptClass ClassOf(hb_script_t script) {
    switch (script) {
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
        case HB_SCRIPT_HANGUL:
        case HB_SCRIPT_BOPOMOFO:
            return kCjkScript;
        case HB_SCRIPT_THAI:
            return kThaiScript;
        default:
            return kOtherScript;
    }
}

// Spaces, digits, punctuation and combining marks belong to no script of their own, so they can
// join the run around them.
bool IsNeutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// The face of the .ttc collection for the player's region ("SC", "TC", "JP", "KR").
std::string CjkRegion(std::string_view language) {
    // Compares prefixes, so "ja" and "ja-JP" both match. Any language not listed, the empty one
    // included, falls through to "SC".
    auto starts = [&](std::string_view prefix) { return language.substr(0, prefix.size()) == prefix; };
    if (starts("ja")) return "JP";
    if (starts("ko")) return "KR";
    if (starts("zh-TW") || starts("zh-HK") || starts("zh-MO") || starts("zh-Hant")) return "TC";
    return "SC";
}

// One font file, opened on first use. The tried flag tells a file not yet opened from one that
// failed, so a broken file is attempted and reported once. ftPixels is the size last set on the
// FreeType face, with 0 for none.
struct Face {
    std::string path;
    bool synthesiseBold = false;
    bool tried = false;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int ftPixels = 0;
    bool asciiKnown = false;
    bool ascii[128] = {};
};

}  // namespace

struct FontLibrary::Impl {
    FT_Library ft = nullptr;
    hb_buffer_t* buffer = nullptr;
    hb_unicode_funcs_t* unicode = nullptr;
    Face faces[kFamilyCount * 2];  // regular at family * 2, bold at family * 2 + 1
    std::string cjkRegion = "SC";
    hb_language_t language = HB_LANGUAGE_INVALID;
    bool anyFont = false;
    bool warnedNoFonts = false;
    bool haveMetrics = false;
    FontMetrics metrics;
    // Also remembers -1, for characters when no font can be opened.
    std::unordered_map<uint64_t, int> familyByChar;   // code point and script class
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;  // face, pixel size and glyph index
    // Shaped words by face, pixel size and text: texts that change a number reshape only that word.
    std::unordered_map<std::string, std::vector<ShapedGlyph>> words;
    std::string wordKey;                                // reused so a lookup does not allocate
    std::vector<std::pair<size_t, size_t>> wordRanges;  // of the segment being shaped
    std::vector<const std::vector<ShapedGlyph>*> wordHits;

    std::unique_ptr<Texture> atlas;
    uint64_t generation = 1;
    // Glyphs are packed in rows: shelfX is where the current row is filled up to, shelfY its base
    // and shelfHeight its tallest glyph so far.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;

    ~Impl() {
        // Faces must go before the library, because FT_Done_FreeType also frees the faces still
        // open and closing them afterwards would touch freed memory.
        for (Face& face : faces) Close(face);
        if (buffer) hb_buffer_destroy(buffer);
        if (ft) FT_Done_FreeType(ft);
    }

    // Keeps the path and the bold flag, so the next Open loads the file again, with a newly chosen
    // index.
    static void Close(Face& face) {
        if (face.hb) hb_font_destroy(face.hb);
        if (face.ft) FT_Done_Face(face.ft);
        face.hb = nullptr;
        face.ft = nullptr;
        face.tried = false;
        face.ftPixels = 0;
        face.asciiKnown = false;
    }

    // Which face of a file to open: the player's region in a CJK collection, else the first.
    long FaceIndex(const std::string& path) {
        FT_Face probe = nullptr;
        // Index -1 asks FreeType only how many faces the file holds.
        if (FT_New_Face(ft, path.c_str(), -1, &probe) != 0) return 0;
        long count = probe->num_faces;
        FT_Done_Face(probe);
        if (count <= 1) return 0;
        std::string suffix = " " + cjkRegion;
        for (long i = 0; i < count; ++i) {
            if (FT_New_Face(ft, path.c_str(), i, &probe) != 0) continue;
            std::string name = probe->family_name ? probe->family_name : "";
            FT_Done_Face(probe);
            bool match =
                name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
            // With region "SC", a family named "Noto Sans CJK SC" matches, while "Noto Sans Mono
            // CJK SC" is passed over. If nothing matches, the first face is used.
            if (match && name.find("Mono") == std::string::npos) return i;
        }
        return 0;
    }

    // Returns null when the family has no file or the file failed to open, so callers have to test
    // the result.
    Face* Open(int id) {
        Face& face = faces[id];
        if (face.path.empty()) return nullptr;
        if (!face.tried) {
            face.tried = true;
            long index = FaceIndex(face.path);
            if (FT_New_Face(ft, face.path.c_str(), index, &face.ft) != 0) {
                face.ft = nullptr;
                Log::Warning("font: cannot open " + face.path);
            } else {
                // HarfBuzz reads the file for itself, with the same face index, because the glyph
                // numbers it returns are later loaded through the FreeType face. The font keeps
                // its own references, so the face and blob can be released here.
                hb_blob_t* blob = hb_blob_create_from_file(face.path.c_str());
                hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
                face.hb = hb_font_create(hbFace);
                hb_face_destroy(hbFace);
                hb_blob_destroy(blob);
            }
        }
        return face.ft ? &face : nullptr;
    }

    bool Covers(int family, char32_t cp) {
        // Coverage is always judged by the regular face, even for bold text. Glyph index 0 means
        // the character is missing.
        Face* face = Open(family * 2);
        if (!face) return false;
        // ASCII is most of every text: its coverage is read once per font.
        if (cp < 128) {
            if (!face->asciiKnown) {
                for (char32_t c = 0; c < 128; ++c) face->ascii[c] = FT_Get_Char_Index(face->ft, c) != 0;
                face->asciiKnown = true;
            }
            return face->ascii[cp];
        }
        return FT_Get_Char_Index(face->ft, cp) != 0;
    }

    int FamilyFor(char32_t cp, ScriptClass scriptClass) {
        // The class takes the low two bits: code point 65 gives 260 in class 0 and 262 in class 2.
        // The same character can thus use different fonts in different classes.
        uint64_t key = (static_cast<uint64_t>(cp) << 2) | scriptClass;
        auto found = familyByChar.find(key);
        if (found != familyByChar.end()) return found->second;
        int chosen = -1;
        for (Family family : kChains[scriptClass]) {
            if (Covers(family, cp)) {
                chosen = family;
                break;
            }
        }
        // Nobody has it: the first font there is draws its missing-glyph box.
        for (Family family : kChains[scriptClass]) {
            // Takes the first family in the chain that opens; once chosen is set, the remaining
            // ones are skipped.
            if (chosen < 0 && Open(family * 2)) chosen = family;
        }
        familyByChar.emplace(key, chosen);
        return chosen;
    }

    void ClearAtlas(int size) {
        if (!atlas) {
            atlas = std::make_unique<Texture>(size, size);
        } else if (atlas->width() != size) {
            atlas->Resize(size, size);
        }
        // White with no coverage; the renderer takes alpha as coverage and tints with the vertex colour.
        std::vector<uint8_t>& pixels = atlas->pixels();
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
            pixels[i + 3] = 0;
        }
        atlas->MarkDirty();
        // The remembered rectangles point into the pixels just wiped, so they have to go too. The
        // higher generation tells callers that theirs are stale.
        glyphs.clear();
        shelfX = shelfY = shelfHeight = 0;
        ++generation;
    }

    bool Pack(int width, int height, int& x, int& y) {
        const int size = atlas->width();
        // Starts a new row above the tallest glyph of this one when the width does not fit. The
        // test is then repeated, because a glyph can be wider than the atlas or the rows can reach
        // its top.
        if (shelfX + width + 1 > size) {
            shelfY += shelfHeight + 1;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfX + width + 1 > size || shelfY + height + 1 > size) return false;
        // One empty texel separates neighbours. A first glyph of 20 x 30 lands at (1, 1) and moves
        // shelfX to 21, so the next one starts at x = 22; the row above starts at y = 32.
        x = shelfX + 1;
        y = shelfY + 1;
        shelfX += width + 1;
        shelfHeight = std::max(shelfHeight, height);
        return true;
    }

    // Draws one glyph into the atlas and returns its size, bearings and texture rectangle. A
    // failure, or a glyph without ink such as a space, returns an empty result and takes no atlas
    // room.
    AtlasGlyph Rasterise(int id, uint32_t glyph, int pixels) {
        AtlasGlyph result;
        Face* face = Open(id);
        if (!face) return result;
        // The size stays set on the face between calls, so it is changed only when it differs.
        if (face->ftPixels != pixels) {
            FT_Set_Pixel_Sizes(face->ft, 0, static_cast<FT_UInt>(pixels));
            face->ftPixels = pixels;
        }
        // Light hinting keeps the horizontal metrics HarfBuzz placed the glyph with.
        if (FT_Load_Glyph(face->ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return result;
        FT_GlyphSlot slot = face->ft->glyph;
        if (face->synthesiseBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // Outline units are 1/64 pixel: at 48 pixels the strength is 48 * 64 / 24 = 128, which
            // is 2 pixels.
            FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixels * 64 * kSyntheticBoldStrength));
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return result;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return result;

        int width = static_cast<int>(bitmap.width);
        int height = static_cast<int>(bitmap.rows);
        int x = 0, y = 0;
        if (!Pack(width, height, x, y)) {
            // Full: start again on a larger atlas (or the same once at the largest); callers see the
            // generation change and lay out again.
            ClearAtlas(std::min(atlas->width() * 2, kLargestAtlasSize));
            // Tried once more in the empty atlas; a glyph that still does not fit is returned
            // empty.
            if (!Pack(width, height, x, y)) return result;
        }
        std::vector<uint8_t>& texels = atlas->pixels();
        // Read after packing, since ClearAtlas may have resized the texture.
        const int size = atlas->width();
        for (int row = 0; row < height; ++row) {
            const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            // Bitmap rows run top down, the atlas's bottom up.
            uint8_t* target = &texels[(static_cast<size_t>(y + height - 1 - row) * size + x) * 4];
            // Writes only the coverage, as the colour channels are already white. For a glyph 3
            // rows high placed at y = 1, source row 0 goes to atlas row 3.
            for (int column = 0; column < width; ++column) target[column * 4 + 3] = source[column];
        }
        atlas->MarkDirty();
        result.width = static_cast<float>(width);
        result.height = static_cast<float>(height);
        result.bearingX = static_cast<float>(slot->bitmap_left);
        result.bearingY = static_cast<float>(slot->bitmap_top);
        const float texel = 1.0f / static_cast<float>(size);
        result.uv = Rect(x * texel, y * texel, width * texel, height * texel);
        return result;
    }
};

FontLibrary::FontLibrary(std::vector<std::string> folders) : impl_(std::make_unique<Impl>()) {
    FT_Init_FreeType(&impl_->ft);
    impl_->buffer = hb_buffer_create();
    impl_->unicode = hb_unicode_funcs_get_default();
    auto find = [&](const std::vector<const char*>& names) -> std::string {
        // Names are the outer loop, so a preferred name in the last folder beats an alternative
        // name in the first. The error_code overload keeps an unreadable folder from throwing.
        for (const char* name : names) {
            for (const std::string& folder : folders) {
                std::error_code error;
                std::filesystem::path path = std::filesystem::path(folder) / name;
                if (std::filesystem::is_regular_file(path, error)) return path.string();
            }
        }
        return "";
    };
    for (int family = 0; family < kFamilyCount; ++family) {
        std::string regular = find(kFamilyFiles[family].regular);
        std::string bold = find(kFamilyFiles[family].bold);
        // A family without a regular file is left out altogether, even if its bold file exists,
        // because coverage is read from the regular face.
        if (regular.empty()) continue;
        impl_->anyFont = true;
        impl_->faces[family * 2].path = regular;
        // Without a bold file the regular one is used for both, and its outlines are thickened
        // when drawn.
        impl_->faces[family * 2 + 1].path = bold.empty() ? regular : bold;
        impl_->faces[family * 2 + 1].synthesiseBold = bold.empty();
    }
    impl_->ClearAtlas(kFirstAtlasSize);
    // ClearAtlas has just raised the generation to 2, so it is put back to its starting value.
    impl_->generation = 1;
}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

std::vector<std::string> FontLibrary::DefaultFolders() {
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"};
}

void FontLibrary::SetLanguage(std::string_view language) {
    impl_->language = language.empty() ? HB_LANGUAGE_INVALID
                                       : hb_language_from_string(language.data(), static_cast<int>(language.size()));
    impl_->words.clear();  // shaped under the old language
    std::string region = CjkRegion(language);
    // Within the same region the faces stay open and the drawn glyphs stay valid; only the shaped
    // words had to go.
    if (region == impl_->cjkRegion) return;
    impl_->cjkRegion = region;
    Impl::Close(impl_->faces[kCjk * 2]);
    Impl::Close(impl_->faces[kCjk * 2 + 1]);
    // Drawn glyphs are remembered by face number, and that number now stands for another face of
    // the collection, so its old pictures must not be found again.
    impl_->ClearAtlas(impl_->atlas->width());
}

bool FontLibrary::HasFonts() const { return impl_->anyFont; }

// Appends to out without clearing it. Nothing is added for empty text or for a size that is zero,
// negative or not a number.
void FontLibrary::Shape(std::string_view text, float pixelSize, bool bold, std::vector<ShapedGlyph>& out) {
    Impl& m = *impl_;
    if (!m.anyFont) {
        if (!m.warnedNoFonts) Log::Warning("font: no font files found; texts draw nothing");
        m.warnedNoFonts = true;
        return;
    }
    if (text.empty() || !(pixelSize > 0)) return;

    struct Segment {
        size_t begin = 0, end = 0;
        int family = -1;
        hb_script_t script = HB_SCRIPT_COMMON;
    };
    // Emptied only here, before any word is looked up, because wordHits keeps pointers into this
    // map during the call. Adding words does not move existing entries, but clearing would destroy
    // them. One call can therefore go past the limit.
    if (m.words.size() >= kWordCacheLimit) m.words.clear();
    // HarfBuzz works here in 1/64 pixel, so a size of 16.5 becomes 1056 and fractional sizes get
    // entries of their own.
    const int32_t scale = static_cast<int32_t>(std::lround(pixelSize * 64));
    // The returned reference is to the shared key buffer and holds only until the next call. The
    // face and scale take a fixed number of bytes, so no separator is needed before the text.
    auto keyFor = [&](int id, size_t begin, size_t end) -> const std::string& {
        const int32_t header[2] = {id, scale};
        m.wordKey.clear();
        m.wordKey.append(reinterpret_cast<const char*>(header), sizeof header);
        m.wordKey.append(text.substr(begin, end - begin));
        return m.wordKey;
    };
    // Shapes words [first, last) that were not kept in one call, and keeps each word's glyphs; a
    // word's clusters count from its own start. Left to right only, as every script we ship is.
    auto shapeMissing = [&](const Segment& segment, int id, Face& face, size_t first, size_t last) {
        const size_t begin = m.wordRanges[first].first;
        const size_t end = m.wordRanges[last - 1].second;
        hb_buffer_t* buffer = m.buffer;
        hb_buffer_clear_contents(buffer);
        // Only this stretch of text is handed over, so the clusters that come back count from
        // begin and not from the start of the text.
        hb_buffer_add_utf8(buffer, text.data() + begin, static_cast<int>(end - begin), 0, -1);
        if (!IsNeutral(segment.script)) {
            hb_buffer_set_script(buffer, segment.script);
            hb_buffer_set_direction(buffer, hb_script_get_horizontal_direction(segment.script));
        }
        if (m.language != HB_LANGUAGE_INVALID) hb_buffer_set_language(buffer, m.language);
        // Fills in only what is still unset, so a script and direction given above are kept, and a
        // run of digits or spaces alone gets its values here.
        hb_buffer_guess_segment_properties(buffer);
        // Set on every call because one HarfBuzz font serves all pixel sizes.
        hb_font_set_scale(face.hb, scale, scale);
        hb_shape(face.hb, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        const float extra = face.synthesiseBold ? std::round(pixelSize * kSyntheticBoldStrength) : 0.0f;
        unsigned g = 0;
        for (size_t w = first; w < last; ++w) {
            const auto [wordBegin, wordEnd] = m.wordRanges[w];
            std::vector<ShapedGlyph> shaped;
            // Deals the glyphs out to the words by cluster. For "ab cd" the words are [0, 3) and
            // [3, 5), so a glyph with cluster 3 goes to the second word and is stored there as 0.
            for (; g < count && begin + infos[g].cluster < wordEnd; ++g) {
                ShapedGlyph glyph;
                glyph.font = id;
                glyph.glyph = infos[g].codepoint;
                glyph.cluster = static_cast<uint32_t>(begin + infos[g].cluster - wordBegin);
                // Thickened outlines are wider, so the advance grows too, by 2 at 48 pixels. Marks
                // with no advance keep zero and stay on their base character.
                glyph.xAdvance = positions[g].x_advance / 64.0f + (positions[g].x_advance != 0 ? extra : 0.0f);
                glyph.xOffset = positions[g].x_offset / 64.0f;
                glyph.yOffset = positions[g].y_offset / 64.0f;
                shaped.push_back(glyph);
            }
            m.wordHits[w] = &m.words.insert_or_assign(keyFor(id, wordBegin, wordEnd), std::move(shaped)).first->second;
        }
    };
    auto shape = [&](const Segment& segment) {
        if (segment.family < 0) return;
        int id = segment.family * 2 + (bold ? 1 : 0);
        Face* face = m.Open(id);
        // Falls back to the regular face when the bold one cannot be opened. The id changes with
        // it, so cache keys and glyphs name the face really used.
        if (!face) face = m.Open(id = segment.family * 2);
        if (!face) return;
        // Words end after their trailing spaces; each is looked up in the kept ones first.
        m.wordRanges.clear();
        size_t begin = segment.begin;
        for (size_t i = segment.begin; i < segment.end; ++i) {
            // Only the last space of a group ends a word: "a  b" with two spaces gives [0, 3) and
            // [3, 4).
            if (text[i] == ' ' && (i + 1 == segment.end || text[i + 1] != ' ')) {
                m.wordRanges.emplace_back(begin, i + 1);
                begin = i + 1;
            }
        }
        if (begin < segment.end) m.wordRanges.emplace_back(begin, segment.end);
        m.wordHits.assign(m.wordRanges.size(), nullptr);
        for (size_t w = 0; w < m.wordRanges.size(); ++w) {
            auto found = m.words.find(keyFor(id, m.wordRanges[w].first, m.wordRanges[w].second));
            if (found != m.words.end()) m.wordHits[w] = &found->second;
        }
        for (size_t w = 0; w < m.wordRanges.size();) {
            if (m.wordHits[w]) {
                ++w;
                continue;
            }
            // Neighbouring words that are missing go to HarfBuzz in one call. The word at w is
            // itself missing, so last always ends beyond it and the loop advances.
            size_t last = w;
            while (last < m.wordRanges.size() && !m.wordHits[last]) ++last;
            shapeMissing(segment, id, *face, w, last);
            w = last;
        }
        for (size_t w = 0; w < m.wordRanges.size(); ++w) {
            // Works on a copy, because the kept glyphs are shared by every text with this word.
            // Their clusters count from the word, so one stored as 2 in a word starting at byte 6
            // becomes 8.
            for (ShapedGlyph glyph : *m.wordHits[w]) {
                glyph.cluster += static_cast<uint32_t>(m.wordRanges[w].first);
                out.push_back(glyph);
            }
        }
    };

    // Pieces of one script and one font; spaces, digits and marks stay with what they follow
    // when its font has them, so a Thai vowel sign is shaped with its consonant.
    Segment current;
    size_t i = 0;
    while (i < text.size()) {
        size_t begin = i;
        char32_t cp = TextUtf8::Next(text, i);
        hb_script_t script = hb_unicode_script(m.unicode, cp);
        bool neutral = IsNeutral(script);
        // A neutral character keeps the font of the current run if that font has it, which avoids
        // a break at each space. Otherwise it is looked up like any other character.
        int family = neutral && current.family >= 0 && m.Covers(current.family, cp) ? current.family
                                                                                    : m.FamilyFor(cp, ClassOf(script));
        bool sameScript = neutral || IsNeutral(current.script) || current.script == script;
        if (current.family == family && sameScript) {
            current.end = i;
            // A run that opened with neutral characters takes the first real script it meets, so
            // in "12ab" the digits are shaped as Latin along with the letters when one font serves
            // both.
            if (!neutral) current.script = script;
            continue;
        }
        // The initial run is empty and is skipped here.
        if (current.end > current.begin) shape(current);
        current = {begin, i, family, neutral ? HB_SCRIPT_COMMON : script};
    }
    // The loop shapes a run only when the next one starts, so the last is still pending.
    if (current.end > current.begin) shape(current);
}

// The reference points into the glyph cache. It survives the adding of other glyphs, but not a
// cleared atlas, so do not hold it across calls that may draw a new glyph.
const AtlasGlyph& FontLibrary::Glyph(int font, uint32_t glyph, int pixelSize) {
    static const AtlasGlyph kEmpty;
    if (font < 0 || font >= kFamilyCount * 2) return kEmpty;
    pixelSize = std::clamp(pixelSize, 1, kLargestGlyphPixels);
    // The glyph number fills the low 32 bits, the size the next ten and the face the rest. The
    // clamp to 512 above keeps the size from spilling into the face bits.
    uint64_t key = (static_cast<uint64_t>(font) << 42) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
    auto found = impl_->glyphs.find(key);
    if (found != impl_->glyphs.end()) return found->second;
    // Drawn before the entry is added, because drawing may clear the whole cache. Empty results
    // are kept as well, so spaces are not drawn again.
    AtlasGlyph rasterised = impl_->Rasterise(font, glyph, pixelSize);
    return impl_->glyphs.emplace(key, rasterised).first->second;
}

FontMetrics FontLibrary::Metrics() {
    Impl& m = *impl_;
    if (m.haveMetrics) return m.metrics;
    // Set before the search, so that it runs once even when no font opens; the default metrics are
    // then returned.
    m.haveMetrics = true;
    for (int family = 0; family < kFamilyCount; ++family) {
        Face* face = m.Open(family * 2);
        if (!face) continue;
        const float em = static_cast<float>(face->ft->units_per_EM);
        if (em <= 0) continue;
        m.metrics.ascender = face->ft->ascender / em;
        // FreeType gives the descender as a negative number below the baseline; it is stored here
        // as a positive depth.
        m.metrics.descender = -face->ft->descender / em;
        // Lines are never closer than ascender plus descender. With 1000 units per em, an ascender
        // of 1000, a descender of -300 and a height of 1200, the line height is 1.3 and not 1.2.
        m.metrics.lineHeight = std::max(face->ft->height / em, m.metrics.ascender + m.metrics.descender);
        break;
    }
    return m.metrics;
}

Texture& FontLibrary::atlas() { return *impl_->atlas; }

uint64_t FontLibrary::atlasGeneration() const { return impl_->generation; }
