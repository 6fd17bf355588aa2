/*
 * Converts interface text between UTF-8 bytes and code points, and upper-cases it. The decoder
 * tries a whole sequence at each position and falls back to one replacement character per bad
 * byte; the encoder appends one code point at a time. Upper-casing goes through both: decode, map
 * each code point, encode again.
 */
#include "engine/ui/utf8.h"

namespace pello {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;
}

std::u32string utf8_decode(std::string_view text) {
    std::u32string out;
    // Each code point uses up at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A lone continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a
            // sequence.
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        if (i + size_t(extra) >= text.size()) {  // truncated at the end
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // E2 82 AC builds up as 0x2, 0x82, then 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms and surrogates are refused like any other malformed sequence.
        static constexpr char32_t MIN_FOR[] = {0, 0x80, 0x800, 0x10000};
        // C0 AF gives 0x2F, below the two-byte minimum of 0x80, so it is refused; moving on one
        // byte then meets AF alone, which gives a second U+FFFD.
        if (!ok || cp < MIN_FOR[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// 0xE9 takes the two-byte branch and becomes C3 A9.
void utf8_append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string utf8_encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) utf8_append(out, c);
    return out;
}

char32_t to_upper_latin1(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1 lower-case letters sit 32 above their capitals, except the division sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

// A malformed byte comes back as U+FFFD, three bytes long, so the result can be longer than the
// input.
std::string utf8_to_upper(std::string_view text) {
    std::u32string s = utf8_decode(text);
    for (char32_t& c : s) c = to_upper_latin1(c);
    return utf8_encode(s);
}

}  // namespace pello
