/*
 * Compares the runs RichText::Parse returns with expected lists, then feeds it noise. Valid tags
 * disappear from the text and change the style of what follows, while sprites and line breaks
 * become runs of their own. A malformed or unmatched tag stays in the text as written. The small
 * builders below make the expected runs, with defaults that stand for unstyled text.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

namespace {

// Size is a factor and voffset is in ems, so <size=50%> is expected as 0.5 and <voffset=0.35em> as
// 0.35.
RichTextRun Text(std::string text, float size = 1, float voffset = 0, bool bold = false) {
    RichTextRun run;
    run.text = std::move(text);
    run.sizeScale = size;
    run.voffsetEm = voffset;
    run.bold = bold;
    return run;
}

// Only the size in force is carried over: <size=50%><sprite=2> is expected as index 2 at 0.5.
RichTextRun Sprite(int index, float size = 1) {
    RichTextRun run;
    run.sprite = index;
    run.sizeScale = size;
    return run;
}

// A break keeps the size that applies where it stands, so a newline inside <size=50%> is expected
// as Break(0.5f).
RichTextRun Break(float size = 1) {
    RichTextRun run;
    run.lineBreak = true;
    run.sizeScale = size;
    return run;
}

struct ParseCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    std::string input;
    std::vector<RichTextRun> runs;
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesTheRuns) {
    const ParseCase& c = GetParam();
    // Comparing whole vectors checks the number and order of runs as well as their contents, so
    // text split into more runs than expected fails too.
    EXPECT_EQ(RichText::Parse(c.input), c.runs) << c.input;
}

// The tags as the game's texts write them, then everything that must stay text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    testing::Values(
        ParseCase{"Plain", "Play", {Text("Play")}}, ParseCase{"Empty", "", {}},
        ParseCase{"SizeUntilClosed", "a<size=50%>b</size>c", {Text("a"), Text("b", 0.5f), Text("c")}},
        ParseCase{"SizeNestsInnermostWins", "<size=100%>1<size=75%>st", {Text("1", 1.0f), Text("st", 0.75f)}},
        ParseCase{"SizeClosingRestoresOuter",
                  "<size=50%><size=200%>x</size>y</size>z",
                  {Text("x", 2.0f), Text("y", 0.5f), Text("z")}},
        ParseCase{"VoffsetEm", "1<voffset=0.35em>st</voffset>", {Text("1"), Text("st", 1, 0.35f)}},
        ParseCase{"VoffsetNegative", "<voffset=-0.5em>x", {Text("x", 1, -0.5f)}},
        ParseCase{"VoffsetNested",
                  "<voffset=1em>a<voffset=2em>b</voffset>c</voffset>d",
                  {Text("a", 1, 1), Text("b", 1, 2), Text("c", 1, 1), Text("d")}},
        ParseCase{"Bold", "<b>Win</b>!", {Text("Win", 1, 0, true), Text("!")}},
        ParseCase{"TagNamesAnyCase", "<B>x</B><SIZE=50%>y", {Text("x", 1, 0, true), Text("y", 0.5f)}},
        ParseCase{"Sprite", "<sprite=0> 250", {Sprite(0), Text(" 250")}},
        ParseCase{"SpriteTakesSize", "<size=50%><sprite=2>", {Sprite(2, 0.5f)}},
        ParseCase{"NewlineBreaks", "a\nb", {Text("a"), Break(), Text("b")}},
        ParseCase{"EscapedNewlineBreaks", "a\\nb", {Text("a"), Break(), Text("b")}},
        ParseCase{"CarriageReturnDropped", "a\r\nb", {Text("a"), Break(), Text("b")}},
        ParseCase{"BreakKeepsStyle", "<size=50%>a\n", {Text("a", 0.5f), Break(0.5f)}},
        ParseCase{"LoneBackslashIsText", "a\\b\\", {Text("a\\b\\")}},
        ParseCase{"SizeNotANumber", "<size=abc%>x", {Text("<size=abc%>x")}},
        ParseCase{"SizeWithoutPercent", "<size=50>x", {Text("<size=50>x")}},
        ParseCase{"SizeNegative", "<size=-5%>x", {Text("<size=-5%>x")}},
        ParseCase{"Unterminated", "a<size=50%", {Text("a<size=50%")}},
        ParseCase{"UnterminatedThenTag", "<size=50%<b>x", {Text("<size=50%"), Text("x", 1, 0, true)}},
        ParseCase{"UnknownTag", "<unknown>x</unknown>", {Text("<unknown>x</unknown>")}},
        ParseCase{"CloseWithoutOpen", "</b>x</size></voffset>", {Text("</b>x</size></voffset>")}},
        ParseCase{"SpriteEmpty", "<sprite=>", {Text("<sprite=>")}},
        ParseCase{"SpriteNegative", "<sprite=-1>", {Text("<sprite=-1>")}},
        ParseCase{"SpriteTooLarge", "<sprite=99999999999>", {Text("<sprite=99999999999>")}},
        ParseCase{"VoffsetWithoutUnit", "<voffset=1>x", {Text("<voffset=1>x")}},
        ParseCase{"EmptyTag", "<>", {Text("<>")}}, ParseCase{"LoneBrackets", "1 < 2 > 0", {Text("1 < 2 > 0")}},
        ParseCase{"BreakInsideBrokenTag", "<a\\nb>", {Text("<a"), Break(), Text("b>")}},
        ParseCase{"Utf8Untouched", "<b>Привет</b> 你好 สวัสดี", {Text("Привет", 1, 0, true), Text(" 你好 สวัสดี")}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// Whatever bytes arrive, parsing ends and never gives back more text than it was given.
TEST(RichText, ArbitraryBytesNeverCrash) {
    std::string noise;
    // A fixed seed makes the noise identical on each run, so a failure can be repeated.
    uint32_t state = 12345;
    for (int i = 0; i < 4000; ++i) {
        // Unsigned arithmetic wraps around by definition, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Holds the characters tags are made of, so the noise often comes close to a valid tag,
        // plus bytes outside ASCII, among them 0xFF, which is not legal in UTF-8.
        static const char alphabet[] = "<>/=%.-\\nbsizevofsetmprt0123456789\n\xE0\xB8\xAA\xFF";
        // Takes the top eight bits because the low bits of such a generator repeat after short
        // periods. The -1 leaves out the literal's terminating zero.
        noise.push_back(alphabet[(state >> 24) % (sizeof alphabet - 1)]);
    }
    // Tries prefixes of 0, 97, 194 and so on up to 3977 bytes, so the input also ends in the
    // middle of tags and multi-byte characters.
    for (size_t length = 0; length < noise.size(); length += 97) {
        std::vector<RichTextRun> runs = RichText::Parse(std::string_view(noise).substr(0, length));
        size_t textBytes = 0;
        for (const RichTextRun& run : runs) textBytes += run.text.size();
        // Tags, breaks and dropped carriage returns only take bytes away, so the runs together
        // can't hold more than the input.
        EXPECT_LE(textBytes, length);
    }
}

}  // namespace
