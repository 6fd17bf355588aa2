#pragma once
// Splits a content source into numbered lines of words.
//
// Shared by every text format of the content tools. A line whose first non-blank character
// is '#' is a comment, and so is everything from a '#' that stands alone as a word (a blank
// before and after it), so hex colours such as "#ffd23f" survive. Lines that begin with '|'
// are pixel rows: they keep every character after the bar (up to any trailing blanks) and are
// never cut at a '#', since '#' may be a palette key.

#include <string>
#include <string_view>
#include <vector>

namespace pello {

struct SourceLine {
    int number = 0;                  // 1-based line in the file
    std::vector<std::string> words;  // empty for a pixel row
    bool is_row = false;
    std::string row;                 // the characters after '|' of a pixel row
};

class SourceLines {
public:
    // Blank and comment lines are dropped; the numbers keep counting them.
    static std::vector<SourceLine> split(std::string_view text);
};

// Splits text at blanks (no comment handling).
std::vector<std::string> split_words(std::string_view text);

// Number parsing that rejects trailing junk ("12px") instead of silently stopping.
bool parse_int(const std::string& word, int& out);
bool parse_real(const std::string& word, double& out);

}  // namespace pello
