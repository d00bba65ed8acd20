#pragma once
// Reads UTF-8 one code point at a time for the text code (font choice, line breaks). Stateless.
// Malformed bytes read as U+FFFD and advance by one, so no input can stall or overrun a loop.

#include <cstddef>
#include <string_view>

struct TextUtf8 {
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at `i`, moving `i` past it. Call only with i < s.size().
    static char32_t Next(std::string_view s, size_t& i) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        unsigned char lead = byte(i);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > s.size()) {
            ++i;
            return lead < 0x80 ? lead : kReplacement;
        }
        char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            unsigned char next = byte(i + k);
            if ((next & 0xC0) != 0x80) {
                ++i;
                return kReplacement;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        i += length;
        return cp;
    }
};
