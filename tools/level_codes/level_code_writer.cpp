/*
 * Turns a text layout into a level code in three stages. The directives are read into maps of
 * tiles, items and segments; the sequence is joined into one rectangular grid of characters; the
 * grid is then scanned twice, by column for tiles and by row for items. The same two-character
 * tile codes serve as keys in the tile number table, so code_of_id must stay common to both.
 */
#include "tools/level_codes/level_code_writer.h"

#include <sstream>

#include <nlohmann/json.hpp>

namespace pello {

namespace {

struct ItemKind {
    int id = 0;
    std::string fields;
};

// Splits the id into two digits of base 75, each moved up by 49. Id 101 is 1 and 26, giving
// characters 50 and 75, "2K". The characters lie between '1' and '{', so a code cannot be mistaken
// for the empty cell "0" or contain '*', '|' or '~'.
std::string code_of_id(int id) { return {static_cast<char>(49 + id / 75), static_cast<char>(49 + id % 75)}; }

// `error` may be null, in which case the message is dropped.
bool fail(std::string* error, std::string_view source, int line, const std::string& text) {
    if (error) *error = std::string(source) + ":" + std::to_string(line) + ": " + text;
    return false;
}

}  // namespace

std::vector<int> LevelCodeWriter::existing_tile_ids() {
    // Korvo's tile blocks, with the gaps of tiles it never shipped.
    static const int ranges[][2] = {{101, 145}, {151, 182}, {201, 298}, {301, 345}, {351, 397},
                                    {401, 444}, {451, 491}, {501, 549}, {551, 598}, {601, 744}};
    std::vector<int> ids;
    for (const auto& r : ranges)
        for (int id = r[0]; id <= r[1]; ++id) ids.push_back(id);
    return ids;
}

std::string LevelCodeWriter::tile_number_table() {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    table["0"] = -1;
    // Ranks count only existing ids, so gaps take no number: 145 has rank 45 and 151 has rank 46.
    // The last id, 744, has rank 593. The ordered JSON type keeps the entries in this order.
    int rank = 0;
    for (int id : existing_tile_ids()) table[code_of_id(id)] = ++rank;
    return table.dump(1) + "\n";
}

std::optional<std::string> LevelCodeWriter::code_from_layout(std::string_view layout, std::string_view source,
                                                             std::string* error) {
    std::string name = "Untitled", song = "0", bg = "0";
    bool tiles_only = false;
    size_t min_width = 0;
    std::map<char, int> tiles;
    std::map<char, ItemKind> items;
    std::map<std::string, std::vector<std::string>> segments;
    std::vector<std::string> sequence;
    std::string open_segment;
    bool in_segment = false;

    std::istringstream in{std::string(layout)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Inside a segment each line is a row of cells, so this comes before the comment and
        // blank-line test: a row may start with '#' or be empty. Only a line that is exactly "end"
        // closes the segment.
        if (in_segment) {
            if (line == "end") {
                in_segment = false;
            } else {
                segments[open_segment].push_back(line);
            }
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string directive;
        words >> directive;
        if (directive == "name") {
            words >> name;
        } else if (directive == "song") {
            words >> song;
        } else if (directive == "bg") {
            words >> bg;
        } else if (directive == "width") {
            words >> min_width;
        } else if (directive == "tiles-only") {
            tiles_only = true;
        } else if (directive == "tile" || directive == "item") {
            std::string ch;
            // Starts at -1 so that a missing number is caught by the check below.
            int id = -1;
            words >> ch >> id;
            if (ch.size() != 1 || id < 0) {
                fail(error, source, number, "expected one character and a number");
                return std::nullopt;
            }
            if (directive == "tile") {
                if (id < 101 || id > 750) {
                    fail(error, source, number, "tile ids run from 101 to 750");
                    return std::nullopt;
                }
                tiles[ch[0]] = id;
            } else {
                ItemKind kind{id, {}};
                // Reads up to the next space, so the fields must be written as one word, such as
                // 0,0,Right.
                words >> kind.fields;
                items[ch[0]] = kind;
            }
        } else if (directive == "segment") {
            words >> open_segment;
            // A segment defined again under the same name replaces the earlier rows.
            segments[open_segment].clear();
            in_segment = true;
        } else if (directive == "sequence") {
            // Names are appended, so several sequence lines continue one another.
            for (std::string s; words >> s;) sequence.push_back(s);
        } else {
            fail(error, source, number, "unknown directive \"" + directive + "\"");
            return std::nullopt;
        }
    }
    if (in_segment) {
        fail(error, source, number, "segment \"" + open_segment + "\" has no end");
        return std::nullopt;
    }
    if (sequence.empty() && segments.size() == 1) sequence.push_back(segments.begin()->first);
    if (sequence.empty()) {
        fail(error, source, number, "no sequence of segments");
        return std::nullopt;
    }

    // Rows of the whole level, segments side by side.
    std::vector<std::string> rows;
    for (const std::string& s : sequence) {
        auto it = segments.find(s);
        if (it == segments.end()) {
            fail(error, source, number, "unknown segment \"" + s + "\"");
            return std::nullopt;
        }
        const auto& seg = it->second;
        size_t width = 0;
        // Pads every row to the segment's widest before joining, so the next segment starts at the
        // same column in all rows. Rows of 5 and 8 characters both become 8.
        for (const auto& r : seg) width = std::max(width, r.size());
        if (rows.empty()) rows.resize(seg.size());
        if (rows.size() != seg.size()) {
            fail(error, source, number, "segment \"" + s + "\" differs in height");
            return std::nullopt;
        }
        for (size_t y = 0; y < seg.size(); ++y) {
            std::string r = seg[y];
            r.resize(width, ' ');
            rows[y] += r;
        }
    }
    // Widens short levels but never cuts long ones. All rows have equal length here, so the first
    // one gives the width.
    for (std::string& r : rows) r.resize(std::max(r.size(), min_width), ' ');
    size_t h = rows.size(), w = rows.empty() ? 0 : rows[0].size();

    std::string tile_text;
    std::string last;
    size_t run = 0;
    // Writes the finished run: three cells of tile 101 become "2K*3*", a single one just "2K". The
    // first call finds run at 0 and writes nothing.
    auto flush = [&]() {
        if (run == 0) return;
        tile_text += last;
        if (run > 1) tile_text += "*" + std::to_string(run) + "*";
    };
    for (size_t x = 0; x < w; ++x) {
        for (size_t y = 0; y < h; ++y) {
            auto t = tiles.find(rows[y][x]);
            std::string token = t == tiles.end() ? "0" : code_of_id(t->second);
            // `last` is not reset between columns, so a run can carry on from the bottom of one
            // column into the top of the next.
            if (token == last) {
                ++run;
            } else {
                flush();
                last = token;
                run = 1;
            }
        }
    }
    // The last run has no differing token after it, so it has to be written here.
    flush();

    std::string code = std::to_string(w) + "x" + std::to_string(h) + "~" + tile_text;
    if (tiles_only) return code;

    // Items in reading order, row by row.
    std::string item_text;
    for (size_t y = 0; y < h; ++y) {
        for (size_t x = 0; x < w; ++x) {
            auto it = items.find(rows[y][x]);
            if (it == items.end()) continue;
            if (!item_text.empty()) item_text += "|";
            // Cells are 32 units wide, and 16 moves to the centre: column 2, row 1 becomes 80,48.
            item_text += std::to_string(it->second.id) + "," + std::to_string(x * 32 + 16) + "," +
                         std::to_string(y * 32 + 16);
            if (!it->second.fields.empty()) item_text += "," + it->second.fields;
        }
    }
    if (item_text.empty()) {
        fail(error, source, number, "a level code needs at least one item");
        return std::nullopt;
    }
    // A one-row layout "#c" with tile # 101, item c 1 and default settings gives
    // "2x1~2K0~1,48,16~0~0~Untitled".
    return code + "~" + item_text + "~" + song + "~" + bg + "~" + name;
}

}  // namespace pello
