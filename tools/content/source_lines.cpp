/*
 * Cuts text into lines, then each line into words or a pixel row, and converts single words to
 * numbers. The number parsers write their result only on success, so a caller's default survives a
 * bad word.
 */
#include "tools/content/source_lines.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace pello {

namespace {

// Counting '\r' as blank lets files with Windows line endings read the same.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Stops at a lone '#': "a coin #ffd23f # gold" gives three words, since the colour is longer than
// the bare sign.
std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        if (i > start) {
            std::string_view word = line.substr(start, i - start);
            if (word == "#") break;  // a lone '#' starts a trailing comment
            words.emplace_back(word);
        }
    }
    return words;
}

}  // namespace

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !is_blank(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

std::vector<SourceLine> SourceLines::split(std::string_view text) {
    std::vector<SourceLine> lines;
    int number = 0;
    size_t pos = 0;
    // The last line moves pos past the size, so a final line without a newline is still read.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Counted before any line is skipped, so error messages match what an editor shows.
        ++number;
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        size_t first = 0;
        while (first < line.size() && is_blank(line[first])) ++first;
        // Only the first visible character counts here, so a line starting with "#ffd23f" is a
        // comment as well.
        if (first == line.size() || line[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        SourceLine out;
        out.number = number;
        if (line[first] == '|') {
            out.is_row = true;
            // Trailing blanks are invisible in an editor, so they never count as pixels.
            std::string_view row = line.substr(first + 1);
            while (!row.empty() && is_blank(row.back())) row.remove_suffix(1);
            out.row = std::string(row);
        } else {
            out.words = words_of(line.substr(first));
            if (out.words.empty()) continue;
        }
        lines.push_back(std::move(out));
        if (end == text.size()) break;
    }
    return lines;
}

// Decimal only: "0x10" stops at the x and is refused. The limit of one billion either way fits a
// 32-bit int, also where long is wider.
bool parse_int(const std::string& word, int& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

// Exponents such as "1e3" are accepted, while "inf", "nan" and values out of double's range are
// not.
bool parse_real(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(word.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace pello
