#include "engine/core/printable.h"

namespace pello {

namespace {

// The length of the UTF-8 sequence for a code point at the start of `text`, 0 when the bytes
// there are not one (overlong forms, surrogates and code points past U+10FFFF included).
size_t utf8_length(std::string_view text, char32_t* code_point) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < lowest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *code_point = value;
    return length;
}

void append_escaped(std::string& out, unsigned char byte) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += "\\x";
    out += HEX[byte >> 4];
    out += HEX[byte & 0xF];
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\') {
            out += "\\\\";
            ++i;
        } else if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                append_escaped(out, byte);
            } else {
                out += char(byte);
            }
            ++i;
        } else {
            char32_t code_point = 0;
            const size_t length = utf8_length(text.substr(i), &code_point);
            if (length == 0 || (code_point >= 0x80 && code_point <= 0x9F)) {
                // A C1 control is escaped byte by byte, like a byte that is not UTF-8.
                const size_t count = length == 0 ? 1 : length;
                for (size_t k = 0; k < count; ++k) append_escaped(out, static_cast<unsigned char>(text[i + k]));
                i += count;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
        }
    }
    return out;
}

}  // namespace pello
