/*
 * Holds the text rules as plain functions without state. Typing is filtered by character only, so
 * "1-2" or "--" can stand in a field, and the readers have to give a number for whatever is there.
 */
#include "game/scenes/menus/level_designer/fields/number_text.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace pello {

bool NumberText::is_allowed(char32_t c) { return (c >= U'0' && c <= U'9') || c == U',' || c == U'-' || c == U'.'; }

std::u32string NumberText::filter(std::u32string_view text) {
    std::u32string out;
    for (char32_t c : text)
        if (is_allowed(c)) out += c;
    return out;
}

int64_t NumberText::read_whole(std::string_view text) {
    bool negative = false;
    int64_t value = 0;
    bool digits = false;
    for (char c : text) {
        if (c == '.') break;
        if (c >= '0' && c <= '9') {
            digits = true;
            // Digits stop counting once the value reaches 15 digits, which keeps the
            // multiplication, and the step added later, far inside int64_t.
            if (value < 100000000000000LL) value = value * 10 + (c - '0');
        } else if (c == '-' && !digits) {
            negative = true;
        }
    }
    return negative ? -value : value;
}

double NumberText::read_real(std::string_view text) {
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end == begin) return 0;
    return v;
}

std::string NumberText::step(std::string_view text, int by) {
    // "-0.5" reads as whole 0 but is below zero: stepping down from it gives -1, as from -0.
    int64_t whole = read_whole(text);
    return std::to_string(whole + by);
}

int NumberText::caret_after_filter(std::u32string_view text, int caret) {
    // Counts the allowed characters before the caret; a caret past the end counts the whole text.
    int kept = 0;
    for (int i = 0; i < caret && i < int(text.size()); ++i)
        if (is_allowed(text[size_t(i)])) ++kept;
    return kept;
}

}  // namespace pello
