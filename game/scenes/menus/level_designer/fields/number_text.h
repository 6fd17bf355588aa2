#pragma once
// NumberText: the text rules shared by the designer's number and vector fields. Only the
// characters 0-9 , - . may be typed; values are read from the leading number of the text,
// so a half-typed "-" or "3." still reads as something.

#include <cstdint>
#include <string>
#include <string_view>

namespace pello {

class NumberText {
public:
    static bool is_allowed(char32_t c);
    // The text without the characters that may not be typed.
    static std::u32string filter(std::u32string_view text);
    // The digits before any "." as a whole number; a "-" before the first digit makes it
    // negative ("2.7" -> 2, "-0.5" -> 0 with the sign kept for stepping).
    static int64_t read_whole(std::string_view text);
    // The leading number of the text as a real; 0 when there is none.
    static double read_real(std::string_view text);
    // The text of the whole number plus `by` ("2.7" up -> "3", "-0.5" down -> "-1").
    static std::string step(std::string_view text, int by);
    // Where the caret goes when `text` (caret at `caret`) is filtered: it stays after the
    // same typed characters.
    static int caret_after_filter(std::u32string_view text, int caret);
};

}  // namespace pello
