/*
 * Lays out strings with TextLayout and checks the mesh it returns: glyph and sprite quads, line
 * count and preferred size. Tests built on the TextLayoutTest fixture need installed fonts and are
 * skipped without them, while the sprite tests use only sprites and breaks. Coordinates grow
 * upwards, so a lower line has smaller y values. Expectations are mostly relations between quads,
 * because exact glyph sizes depend on the fonts found.
 */
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/log.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/font_library.h"

namespace {

const char* const kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* const kThaiFont = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Skipping in SetUp also keeps the test body from running, so the bodies can rely on
        // having fonts.
        if (!FontLibrary::Shared().HasFonts()) GTEST_SKIP() << "no fonts installed";
    }

    // Lays the text out in a rect 200 high. The tests vary only the text, size, alignment, width
    // and wrapping.
    TextMesh Lay(const std::string& text, float fontSize = 32, TextAlignment alignment = TextAlignment::UpperLeft,
                 float width = 400, bool wrap = true) {
        TextStyle style;
        style.fontSize = fontSize;
        style.alignment = alignment;
        style.width = width;
        style.height = 200;
        style.wrap = wrap;
        return layout.Layout(text, style);
    }

    TextLayout layout{FontLibrary::Shared()};
};

TEST_F(TextLayoutTest, LatinGivesOneQuadPerVisibleGlyph) {
    TextMesh mesh = Lay("Hello, World");
    // The text has 12 characters, and the space gives no quad.
    EXPECT_EQ(mesh.glyphs.size(), 11u);
    EXPECT_EQ(mesh.lineCount, 1);
    EXPECT_EQ(mesh.atlas, &FontLibrary::Shared().atlas());
    // Left to right along one baseline.
    for (size_t i = 1; i < mesh.glyphs.size(); ++i) EXPECT_GT(mesh.glyphs[i].rect.x, mesh.glyphs[i - 1].rect.x);
}

TEST_F(TextLayoutTest, GlyphCoverageIsInTheAtlasWhereTheUvsPoint) {
    TextMesh mesh = Lay("I");
    ASSERT_EQ(mesh.glyphs.size(), 1u);
    const Texture& atlas = FontLibrary::Shared().atlas();
    Vector2 centre = mesh.glyphs[0].uv.center();
    // Texture coordinates run from 0 to 1, so they are multiplied by the atlas size to find the
    // texel.
    int x = static_cast<int>(centre.x * atlas.width());
    int y = static_cast<int>(centre.y * atlas.height());
    // Pixels are stored row by row with four bytes each, so the index is (y * width + x) * 4.
    const uint8_t* texel = &atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4];
    // The colour channel is full and the shape is held in alpha.
    EXPECT_EQ(texel[0], 255);
    EXPECT_GT(texel[3], 200);  // the middle of an I's stem is fully covered
}

TEST_F(TextLayoutTest, BothLineBreakFormsMakeTwoLines) {
    // The second string holds a backslash followed by an n, not a newline character.
    for (const char* text : {"top\nbottom", "top\\nbottom"}) {
        TextMesh mesh = Lay(text);
        EXPECT_EQ(mesh.lineCount, 2) << text;
        // Three letters and six letters; the break adds no quad. Index 3 is therefore the first
        // letter of the second line.
        ASSERT_EQ(mesh.glyphs.size(), 9u) << text;
        EXPECT_LT(mesh.glyphs[3].rect.yMax(), mesh.glyphs[0].rect.y) << text;  // 'b' below 't'
        // Both lines start at the left edge, but t and b have different space before their ink,
        // hence the tolerance of 3.
        EXPECT_NEAR(mesh.glyphs[3].rect.x, mesh.glyphs[0].rect.x, 3) << text;
    }
}

struct ScriptCase {
    // Also serves as the test's name, so it must be unique and free of spaces.
    const char* language;
    const char* text;
    const char* font;  // needed for the case; null: the Latin fonts
};

class TextLayoutScripts : public TextLayoutTest, public testing::WithParamInterface<ScriptCase> {};

TEST_P(TextLayoutScripts, ShapesToRealGlyphs) {
    const ScriptCase& c = GetParam();
    if (c.font && !std::filesystem::exists(c.font)) GTEST_SKIP() << c.font << " is not installed";
    std::vector<ShapedGlyph> shaped;
    FontLibrary::Shared().Shape(c.text, 32, false, shaped);
    ASSERT_FALSE(shaped.empty());
    // Glyph 0 is the one a font draws for characters it doesn't have.
    for (const ShapedGlyph& glyph : shaped) EXPECT_NE(glyph.glyph, 0u) << c.language << ": a missing-glyph box";
    EXPECT_FALSE(Lay(c.text).glyphs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextLayoutScripts,
    testing::Values(ScriptCase{"English", "Garage", nullptr}, ScriptCase{"Russian", "Гараж", nullptr},
                    ScriptCase{"Chinese", "车库升级", kCjkFont}, ScriptCase{"Japanese", "ガレージ", kCjkFont},
                    ScriptCase{"Korean", "차고", kCjkFont}, ScriptCase{"Thai", "สวัสดีครับ", kThaiFont},
                    ScriptCase{"Mixed", "Win 100 金币 เหรียญ", kThaiFont}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.language; });

TEST_F(TextLayoutTest, ThaiMarksShareTheirConsonantsPlace) {
    if (!std::filesystem::exists(kThaiFont)) GTEST_SKIP() << kThaiFont << " is not installed";
    // สี: the vowel sign sits above the consonant, not after it.
    TextMesh mesh = Lay("สี");
    ASSERT_EQ(mesh.glyphs.size(), 2u);
    // The mark starts before the consonant ends, so the two overlap horizontally instead of
    // standing side by side.
    EXPECT_LT(mesh.glyphs[1].rect.x, mesh.glyphs[0].rect.xMax());
    EXPECT_GT(mesh.glyphs[1].rect.y, mesh.glyphs[0].rect.y);
}

TEST_F(TextLayoutTest, HalfSizeHalvesGlyphHeights) {
    // The first H is laid out at 64 and the second at 32.
    TextMesh mesh = Lay("H<size=50%>H", 64);
    ASSERT_EQ(mesh.glyphs.size(), 2u);
    EXPECT_NEAR(mesh.glyphs[1].rect.height, mesh.glyphs[0].rect.height / 2, 1.0f);
    EXPECT_NEAR(mesh.glyphs[1].rect.width, mesh.glyphs[0].rect.width / 2, 1.0f);
    EXPECT_NEAR(mesh.glyphs[1].rect.y, mesh.glyphs[0].rect.y, 1.0f);  // on the same baseline
}

TEST_F(TextLayoutTest, VoffsetRaisesTheBaselineByFontSizes) {
    TextMesh mesh = Lay("H<voffset=1em>H</voffset>H", 40);
    ASSERT_EQ(mesh.glyphs.size(), 3u);
    // One em is the font size, so the middle H rises by 40.
    EXPECT_FLOAT_EQ(mesh.glyphs[1].rect.y - mesh.glyphs[0].rect.y, 40);
    // The closing tag must bring the baseline back to where it was.
    EXPECT_FLOAT_EQ(mesh.glyphs[2].rect.y, mesh.glyphs[0].rect.y);
}

TEST_F(TextLayoutTest, BoldIsWider) {
    TextMesh regular = Lay("W");
    TextMesh bold = Lay("<b>W</b>");
    ASSERT_EQ(regular.glyphs.size(), 1u);
    ASSERT_EQ(bold.glyphs.size(), 1u);
    EXPECT_GT(bold.glyphs[0].rect.width, regular.glyphs[0].rect.width);
}

TEST_F(TextLayoutTest, WrapsAtSpacesInsideTheWidth) {
    // Lays the text out on one line first. Its natural width then sets the wrapping width, which
    // keeps the test independent of the font.
    TextMesh one = Lay("alpha beta gamma delta", 32, TextAlignment::UpperLeft, 400, false);
    ASSERT_EQ(one.lineCount, 1);
    // Two lines of 0.45 hold only about 0.9 of the text, so at least three are needed.
    const float width = one.preferredWidth * 0.45f;
    TextMesh wrapped = Lay("alpha beta gamma delta", 32, TextAlignment::UpperLeft, width);
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_EQ(wrapped.glyphs.size(), one.glyphs.size());
    // The preferred width is that of the unwrapped text, so wrapping must not change it.
    EXPECT_FLOAT_EQ(wrapped.preferredWidth, one.preferredWidth);
    // The 2 units are slack for ink that reaches a little past the glyph's advance.
    for (const TextGlyphQuad& glyph : wrapped.glyphs) EXPECT_LE(glyph.rect.xMax(), width + 2);
    EXPECT_GT(wrapped.preferredHeight, one.preferredHeight * 2.5f);
}

TEST_F(TextLayoutTest, CjkWrapsBetweenCharacters) {
    if (!std::filesystem::exists(kCjkFont)) GTEST_SKIP() << kCjkFont << " is not installed";
    // Each character is one em wide, so a width of 5.5 em takes five. The 12 characters split into
    // 5, 5 and 2 without a single space to break at.
    TextMesh mesh = Lay("今天赛道很泥泞请小心驾驶", 32, TextAlignment::UpperLeft, 32 * 5.5f);
    EXPECT_EQ(mesh.lineCount, 3);
    EXPECT_EQ(mesh.glyphs.size(), 12u);
}

TEST_F(TextLayoutTest, LongWordIsCutWhenNothingElseFits) {
    // There is no space in the word, so the only way to stay within 100 units is to cut between
    // letters.
    TextMesh mesh = Lay("MMMMMMMMMMMM", 32, TextAlignment::UpperLeft, 100);
    EXPECT_GE(mesh.lineCount, 3);
    for (const TextGlyphQuad& glyph : mesh.glyphs) EXPECT_LE(glyph.rect.xMax(), 102);
}

// Sprites are placed without any font, so these hold on any machine.
TEST(TextLayoutSprites, SpriteIsASquareOfTheFontSize) {
    Log::SetEcho(false);
    TextLayout layout(FontLibrary::Shared());
    TextStyle style;
    style.fontSize = 30;
    style.width = 300;
    style.height = 100;
    TextMesh mesh = layout.Layout("<sprite=2>", style);
    ASSERT_EQ(mesh.sprites.size(), 1u);
    EXPECT_EQ(mesh.sprites[0].sprite, 2);
    EXPECT_FLOAT_EQ(mesh.sprites[0].rect.width, 30);
    EXPECT_FLOAT_EQ(mesh.sprites[0].rect.height, 30);
    EXPECT_FLOAT_EQ(mesh.preferredWidth, 30);
}

struct AlignCase {
    TextAlignment alignment;
    float x;
};

class TextLayoutAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(TextLayoutAlignment, OffsetsTheLineInTheRect) {
    Log::SetEcho(false);
    TextLayout layout(FontLibrary::Shared());
    TextStyle style;
    style.fontSize = 20;
    style.width = 200;
    style.height = 100;
    style.alignment = GetParam().alignment;
    TextMesh mesh = layout.Layout("<sprite=0><sprite=1>", style);
    ASSERT_EQ(mesh.sprites.size(), 2u);
    EXPECT_FLOAT_EQ(mesh.sprites[0].rect.x, GetParam().x);
    // The second sprite follows directly, one font size further on.
    EXPECT_FLOAT_EQ(mesh.sprites[1].rect.x, GetParam().x + 20);
}

INSTANTIATE_TEST_SUITE_P(Horizontal, TextLayoutAlignment,
                         testing::Values(AlignCase{TextAlignment::UpperLeft, 0},
                                         AlignCase{TextAlignment::MiddleCenter, 80},
                                         AlignCase{TextAlignment::LowerRight, 160},
                                         AlignCase{TextAlignment::UpperCenter, 80},
                                         AlignCase{TextAlignment::MiddleRight, 160}));

TEST(TextLayoutVertical, MiddleIsHalfwayBetweenUpperAndLower) {
    Log::SetEcho(false);
    TextLayout layout(FontLibrary::Shared());
    TextStyle style;
    style.fontSize = 20;
    style.width = 200;
    style.height = 100;
    // Returns the y of the upper line's sprite. It changes the captured style, so the alignment of
    // the last call stays set afterwards.
    auto spriteY = [&](TextAlignment alignment) {
        style.alignment = alignment;
        return layout.Layout("<sprite=0>\n<sprite=0>", style).sprites.at(0).rect.y;
    };
    float upper = spriteY(TextAlignment::UpperLeft);
    float middle = spriteY(TextAlignment::MiddleLeft);
    float lower = spriteY(TextAlignment::LowerLeft);
    // The rect is 100 high and two lines of size 20 don't fill it, so there is room for the block
    // to move.
    EXPECT_GT(upper, middle);
    EXPECT_NEAR(middle, (upper + lower) / 2, 1e-3f);
    // Lower: the block's bottom sits on the rect's bottom, so the whole block is its preferred height.
    TextMesh lowered = layout.Layout("<sprite=0>\n<sprite=0>", style);
    // Between the two alignments the block moves by the free height, the rect's 100 less its own.
    // The layout above still uses LowerLeft from the last spriteY call.
    EXPECT_NEAR(upper - lower, 100 - lowered.preferredHeight, 1e-3f);
}

TEST(TextLayoutWithoutFonts, DrawsNoGlyphsAndWarnsOnce) {
    Log::SetEcho(false);
    // Empties the log so that the count below covers this test's warnings only.
    Log::Clear();
    // A separate library with a folder that doesn't exist has no fonts on any machine, whatever
    // the shared one has found.
    FontLibrary fonts({"/nonexistent/fonts"});
    TextLayout layout(fonts);
    TextStyle style;
    style.fontSize = 20;
    EXPECT_FALSE(fonts.HasFonts());
    TextMesh first = layout.Layout("Hello <sprite=1>", style);
    TextMesh second = layout.Layout("Again\nand again", style);
    EXPECT_TRUE(first.glyphs.empty());
    // Sprites and line breaks still work without fonts; only the glyphs are missing.
    EXPECT_EQ(first.sprites.size(), 1u);
    EXPECT_EQ(second.lineCount, 2);
    int warnings = 0;
    // The comparison adds 1 for each warning and 0 for other lines. Two layouts with text must
    // leave just one.
    for (const LogLine& line : Log::Peek()) warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

TEST_F(TextLayoutTest, AppendToPlacesCoverageGlyphsThenSprites) {
    TextMesh mesh = Lay("Hi<sprite=3><sprite=4>");
    ASSERT_EQ(mesh.glyphs.size(), 2u);
    Texture coin(8, 8);
    UiDrawList list;
    // Draws at origin (100, 50) and scale 2. The callback supplies the texture for a sprite index,
    // or null when there is none.
    TextLayout::AppendTo(list, mesh, Vector2(100, 50), 2, [&](int index) { return index == 3 ? &coin : nullptr; });
    // Glyphs and sprites need separate commands because they differ in texture and in how alpha is
    // read.
    ASSERT_EQ(list.commands().size(), 2u);
    const UiDrawCommand& glyphs = list.commands()[0];
    EXPECT_EQ(glyphs.texture, mesh.atlas);
    EXPECT_TRUE(glyphs.alphaIsCoverage);
    // Two glyphs, each a quad of two triangles, make 2 x 6 vertices.
    EXPECT_EQ(glyphs.vertexCount, 12);
    const UiDrawCommand& sprites = list.commands()[1];
    EXPECT_EQ(sprites.texture, &coin);
    EXPECT_FALSE(sprites.alphaIsCoverage);
    EXPECT_EQ(sprites.vertexCount, 6);  // sprite 4 has no texture and is left out
    // The first vertex is the first glyph's bottom-left corner, moved and scaled.
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 100 + mesh.glyphs[0].rect.x * 2);
    EXPECT_FLOAT_EQ(list.vertices()[0].position.y, 50 + mesh.glyphs[0].rect.y * 2);
}

TEST_F(TextLayoutTest, SameTextGivesTheSameMesh) {
    TextMesh first = Lay("<b>Level</b> 12");
    TextMesh second = Lay("<b>Level</b> 12");
    ASSERT_EQ(first.glyphs.size(), second.glyphs.size());
    for (size_t i = 0; i < first.glyphs.size(); ++i) EXPECT_FLOAT_EQ(first.glyphs[i].rect.x, second.glyphs[i].rect.x);
    // The mesh has just been laid out, so it must still count as current.
    EXPECT_TRUE(layout.IsCurrent(second));
}

}  // namespace
