#pragma once
// The rich-text tags the interface's texts use, turned into styled runs for TextLayout. A pure
// function with no state: whoever lays out a text parses it, the runs live as long as they keep them.
// Anything that is not a well-formed known tag stays in the text as written.

#include <string>
#include <string_view>
#include <vector>

// One piece of a rich text: either text, one sprite (sprite >= 0, text empty) or one line break
// (lineBreak, text empty), with the style in force where it appears.
struct RichTextRun {
    std::string text;        // UTF-8
    float sizeScale = 1;     // of the text's font size, from <size=N%>
    float voffsetEm = 0;     // baseline raised by this many font sizes, from <voffset=Nem>
    bool bold = false;       // inside <b>
    int sprite = -1;         // <sprite=N>
    bool lineBreak = false;  // "\n" or the two characters backslash and n

    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    // Tags: <size=N%> </size> <voffset=Nem> </voffset> <b> </b> <sprite=N>, names in any case.
    // Size and voffset nest: the innermost value holds and its closing tag restores the outer one.
    // A closing tag with nothing open is text. Adjacent text with the same style is one run.
    static std::vector<RichTextRun> Parse(std::string_view text);
};
