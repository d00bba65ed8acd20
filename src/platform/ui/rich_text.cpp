/*
 * Splits a marked-up string into runs in a single pass. Parse finds the boundaries and hands text,
 * breaks and tag bodies to a Parser, which keeps the open styles and stamps the current one on
 * each run it adds. Text before a boundary must be flushed before the tag is applied, or it would
 * take on the new style. Rejected tags leave the style untouched and go out as ordinary text.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace {

struct ParseState {
    std::vector<float> sizes;     // open <size> values, innermost last
    std::vector<float> voffsets;  // open <voffset> values
    int boldDepth = 0;

    float Size() const { return sizes.empty() ? 1.0f : sizes.back(); }
    float Voffset() const { return voffsets.empty() ? 0.0f : voffsets.back(); }
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter for UTF-8 bytes above 127: where char is signed they would be negative,
        // which tolower does not accept.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// The whole of `s` as a decimal number (sign and fraction allowed), nothing else.
std::optional<float> Number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops quietly at the first character it can't use, so the end check is what
    // rejects input such as 50x. Out-of-range values come back as an error and are refused too.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<int> Index(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Negative numbers are refused because a run uses a sprite below zero to mean that it has no
    // sprite.
    if (error != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
    return value;
}

class Parser {
public:
    std::vector<RichTextRun> runs;

    void Text(std::string_view piece) {
        // Dropping empty pieces lets Parse flush at every boundary without checking whether text
        // is pending.
        if (piece.empty()) return;
        if (!runs.empty()) {
            RichTextRun& last = runs.back();
            // Joins text to the previous run only if that run is text in the same style. This also
            // rejoins text that was split around a rejected tag; a sprite or line break in between
            // keeps the pieces apart.
            if (last.sprite < 0 && !last.lineBreak && last.sizeScale == state.Size() &&
                last.voffsetEm == state.Voffset() && last.bold == (state.boldDepth > 0)) {
                last.text.append(piece);
                return;
            }
        }
        RichTextRun run = Styled();
        run.text = piece;
        runs.push_back(std::move(run));
    }

    void LineBreak() {
        RichTextRun run = Styled();
        run.lineBreak = true;
        runs.push_back(std::move(run));
    }

    // Applies the tag between '<' and '>'; false when it is not one we know, well formed.
    bool Tag(std::string_view body) {
        if (EqualsNoCase(body, "b")) {
            // Bold is a count, not a flag, so text stays bold until each opening tag has been
            // closed.
            ++state.boldDepth;
            return true;
        }
        if (EqualsNoCase(body, "/b")) return Close(state.boldDepth > 0, [&] { --state.boldDepth; });
        if (EqualsNoCase(body, "/size")) return Close(!state.sizes.empty(), [&] { state.sizes.pop_back(); });
        if (EqualsNoCase(body, "/voffset")) return Close(!state.voffsets.empty(), [&] { state.voffsets.pop_back(); });

        size_t equals = body.find('=');
        if (equals == std::string_view::npos) return false;
        std::string_view name = body.substr(0, equals);
        std::string_view value = body.substr(equals + 1);
        if (EqualsNoCase(name, "size")) {
            if (!EndsWithNoCase(value, "%")) return false;
            std::optional<float> percent = Number(value.substr(0, value.size() - 1));
            if (!percent || *percent < 0) return false;
            // Sizes replace rather than multiply: 50% inside 200% gives 0.5, not 1.0, and closing
            // it returns to 2.0.
            state.sizes.push_back(*percent / 100.0f);
            return true;
        }
        if (EqualsNoCase(name, "voffset")) {
            if (!EndsWithNoCase(value, "em")) return false;
            std::optional<float> em = Number(value.substr(0, value.size() - 2));
            if (!em) return false;
            state.voffsets.push_back(*em);
            return true;
        }
        if (EqualsNoCase(name, "sprite")) {
            std::optional<int> index = Index(value);
            if (!index) return false;
            RichTextRun run = Styled();
            run.sprite = *index;
            runs.push_back(std::move(run));
            return true;
        }
        return false;
    }

private:
    template <typename Pop>
    bool Close(bool open, Pop pop) {
        if (!open) return false;
        pop();
        return true;
    }

    RichTextRun Styled() const {
        RichTextRun run;
        run.sizeScale = state.Size();
        run.voffsetEm = state.Voffset();
        run.bold = state.boldDepth > 0;
        return run;
    }

    ParseState state;
};

}  // namespace

// Text from textStart up to i is pending. For A, a bold tag, B and a closing tag (9 characters),
// the first tag at index 1 flushes A as plain and moves both indexes to 4; the second at 5 flushes
// B as bold and moves them to 9, leaving the last flush empty.
std::vector<RichTextRun> RichText::Parse(std::string_view text) {
    Parser parser;
    size_t textStart = 0;
    size_t i = 0;
    auto flush = [&](size_t end) { parser.Text(text.substr(textStart, end - textStart)); };
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
            flush(i);
            parser.LineBreak();
            i += c == '\n' ? 1 : 2;
            textStart = i;
        } else if (c == '\r') {
            // Windows line ends in content files: the '\n' after it makes the break.
            flush(i);
            textStart = ++i;
        } else if (c == '<') {
            // A tag never spans another '<' or a line end; "<<b>" is a literal '<' then bold.
            size_t close = text.find_first_of("<>\n", i + 1);
            if (close != std::string_view::npos && text[close] == '>') {
                // The style in force before the tag applies to the text before it.
                flush(i);
                // Pending text now begins at the angle bracket itself, so if Tag refuses the body,
                // the bracket and what follows are kept for a later flush.
                textStart = i;
                if (parser.Tag(text.substr(i + 1, close - i - 1))) {
                    textStart = i = close + 1;
                    continue;
                }
            }
            // Not a tag of ours: it stays as text, and a line break inside it still counts.
            ++i;
        } else {
            ++i;
        }
    }
    // Text after the last boundary has not been handed over yet; without this the tail of the
    // string would be lost.
    flush(text.size());
    return parser.runs;
}
