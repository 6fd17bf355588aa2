#pragma once
// CsvReader: splits comma-separated text into rows of cells (RFC 4180: cells may be quoted,
// a quote inside a quoted cell is doubled, quoted cells may hold commas and line breaks).
// Each row remembers the line it starts on so callers can name the place of a bad row.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pello {

class CsvReader {
public:
    struct Row {
        int line = 0;
        std::vector<std::string> cells;
    };

    // Null with `error` ("<source>:<line>: ...") for an unterminated quote or text after a
    // closing quote. Blank lines are skipped; a UTF-8 byte order mark is ignored.
    static std::optional<std::vector<Row>> parse(std::string_view text, std::string_view source, std::string* error);
};

}  // namespace pello
