/*
 * Turns text into rows in one forward pass: the outer loop makes a row per turn, the inner loop a
 * cell, and the character after a cell decides whether the row goes on. A malformed quoted cell
 * discards the rows read so far and returns null.
 */
#include "engine/ui/csv_reader.h"

namespace pello {

std::optional<std::vector<CsvReader::Row>> CsvReader::parse(std::string_view text, std::string_view source,
                                                            std::string* error) {
    auto fail = [&](int line, const std::string& what) -> std::optional<std::vector<Row>> {
        if (error) *error = std::string(source) + ":" + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<Row> rows;
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        Row row;
        // Taken before the cells are read, because a quoted cell can hold line breaks and move the
        // count on.
        row.line = line;
        std::string cell;
        bool row_done = false;
        bool any = false;  // the row has content (blank lines are skipped)
        while (!row_done) {
            cell.clear();
            if (i < text.size() && text[i] == '"') {
                // An unclosed quote swallows the rest of the text, so the error names the line
                // where it opened.
                int quote_line = line;
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            cell += '"';
                            ++i;
                        } else {
                            closed = true;
                            break;
                        }
                    } else {
                        if (c == '\n') ++line;
                        if (c != '\r') cell += c;
                    }
                }
                if (!closed) return fail(quote_line, "quoted cell is never closed");
                // Even an empty quoted cell is content: a line holding just "" gives a row with
                // one empty cell.
                any = true;
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    return fail(line, "text after the closing quote of a cell");
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n') {
                    if (text[i] != '\r') cell += text[i];
                    ++i;
                }
                if (!cell.empty()) any = true;
            }
            row.cells.push_back(cell);
            if (i < text.size() && text[i] == '\r') ++i;
            if (i >= text.size()) {
                row_done = true;
            } else if (text[i] == ',') {
                // A comma promises another cell, even at the end of the text: "a," gives two
                // cells, the second empty.
                any = true;
                ++i;
            } else if (text[i] == '\n') {
                ++i;
                ++line;
                row_done = true;
            }
        }
        if (any) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace pello
