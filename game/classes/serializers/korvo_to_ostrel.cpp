/*
 * Turns a Korvo level code into a LevelData. deserialize finds the sections in the text, checks
 * their numbers against the limits, then hands the partly filled LevelData to deserialize_tiles
 * and deserialize_items. The tile path unpacks the run-length text into columns, reads the tile
 * groupings XML through GroupingsReader and traces polygons for the groups the level uses. Both
 * sides must pack a two-character code into the same TileCode, since groups are looked up by that
 * number. A bad shape or size refuses the whole code, while a bad id or item entry is skipped and
 * the rest goes on.
 */
#include "game/classes/serializers/korvo_to_ostrel.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <unordered_map>

#include "engine/io/file_access.h"
#include "game/classes/serializers/tile_to_poly.h"

namespace pello {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at `p`.
size_t digit_run(std::string_view text, size_t p) {
    // A `p` at or past the end gives 0, so callers may pass the position after the last character.
    size_t n = 0;
    while (p + n < text.size() && is_digit(text[p + n])) ++n;
    return n;
}

// A decimal number that must fit in [0, max]; nullopt when it does not.
std::optional<int64_t> parse_decimal(std::string_view digits, int64_t max) {
    if (digits.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : digits) {
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so a long run of digits stops early and `value` cannot overflow
        // with the limits used here. Leading zeros are accepted: "007" is 7.
        if (value > max) return std::nullopt;
    }
    return value;
}

// Views into the level text, which must outlive them.
struct Sections {
    std::string_view w, h, tiles, items, song, bg, name;
};

// The six-section shape starting at `p`: digits "x" digits "~" tiles "~" items "~" digits
// "~" digits "~" name. Tiles and items are at least one character and hold neither "~" nor
// a line break; the name runs to the end of the line.
std::optional<Sections> match_at(std::string_view text, size_t p) {
    Sections s;
    // The three readers below share `p` and move it forward only when they succeed.
    auto digits = [&](std::string_view& out) {
        size_t n = digit_run(text, p);
        if (n == 0) return false;
        out = text.substr(p, n);
        p += n;
        return true;
    };
    auto literal = [&](char c) {
        if (p >= text.size() || text[p] != c) return false;
        ++p;
        return true;
    };
    auto section = [&](std::string_view& out) {
        size_t start = p;
        while (p < text.size() && text[p] != '~' && text[p] != '\n') ++p;
        if (p == start) return false;
        out = text.substr(start, p - start);
        return true;
    };
    // The chain stops at the first part that fails, so its order is the order of the format.
    // "2x3~AB~1,2,3~0~1~Lake" gives w "2", h "3", tiles "AB", items "1,2,3", song "0", bg "1" and
    // leaves `p` at "Lake".
    if (!digits(s.w) || !literal('x') || !digits(s.h) || !literal('~') || !section(s.tiles) || !literal('~') ||
        !section(s.items) || !literal('~') || !digits(s.song) || !literal('~') || !digits(s.bg) || !literal('~'))
        return std::nullopt;
    size_t end = text.find('\n', p);
    s.name = text.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p);
    // Text with Windows line ends would otherwise leave a carriage return on the name.
    if (!s.name.empty() && s.name.back() == '\r') s.name.remove_suffix(1);
    return s;
}

// Leftmost match. A start inside a run of digits fails exactly as the run's first digit
// does (the text after the run is the same), so only run starts are tried; each try stops
// at the fifth "~" after it, which keeps the search linear.
std::optional<Sections> find_sections(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!is_digit(text[i]) || (i > 0 && is_digit(text[i - 1]))) continue;
        if (auto s = match_at(text, i)) return s;
    }
    return std::nullopt;
}

// Texts in the groupings file lose every blank, tab and line break before use.
std::string squeeze(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out.push_back(c);
    }
    return out;
}

// Joins the element's own text and CDATA pieces; text inside nested elements is left out.
std::string element_text(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return squeeze(text);
}

std::vector<std::string_view> split(std::string_view text, char sep) {
    // Empty parts are kept and there is at least one part: "a,,b" gives three, "" gives one empty
    // one. The parts are views, so `text` must stay alive while they are used.
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::optional<double> parse_real(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // The number must take up the whole text, so "1.5px" is refused, as is a value out of a
    // double's range.
    if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
    return v;
}

// Walks the groupings document in order, as a pull reader would see its start and end tags.
class GroupingsReader {
public:
    // Keeps views of the XML and the source name and a reference to the result, so all three must
    // outlive the reader.
    GroupingsReader(std::string_view xml, std::string_view source, KorvoToOstrel::TileGroupings& out)
        : xml_(xml), source_(source), out_(out) {}

    // Handles the node first and its children after it, so a grouping is already open when its ids
    // and textures are read. What an element means depends on in_textures_ and in_shapes_, which
    // carry over from the elements before it.
    void element(const pugi::xml_node& node) {
        std::string_view name = node.name();
        bool opened_textures = false;
        // Tested before the known names: inside textures any tag is a texture key, even one that
        // is also a name below.
        if (in_textures_ > 0) {
            std::string text = element_text(node);
            if (group() && !text.empty()) group()->textures[std::string(name)] = text;
        } else if (name == "tile_groupings") {
            in_shapes_ = false;
        } else if (name == "tile_shapes") {
            // Stays set after the element ends; a later tile_groupings clears it.
            in_shapes_ = true;
        } else if (name == "grouping") {
            out_.groups.emplace_back();
            out_.groups.back().name = node.attribute("name").value();
        } else if (name == "textures") {
            std::string kind = node.attribute("kind").value();
            if (group() && !kind.empty()) group()->texture_type = kind;
            opened_textures = true;
        } else if (name == "do_not_convert") {
            if (group()) group()->do_not_convert = true;
        } else if (name == "texture_dir") {
            std::string text = element_text(node);
            if (group() && !text.empty()) group()->texture_directory = out_.root + "/" + text;
        } else if (name == "ids") {
            read_ids(node);
        } else if (in_shapes_ && name == "vec") {
            read_vec(node);
        } else if (in_shapes_) {
            // Any other element here opens a new shape, and the vec elements that follow add their
            // points to it.
            out_.shapes.emplace_back(std::string(name), std::vector<Vector2>{});
        }
        // Raised only after the node itself is handled, so the textures element is not taken for
        // one of its own entries; lowered again once its children are done.
        if (opened_textures) ++in_textures_;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) element(child);
        }
        if (opened_textures) --in_textures_;
    }

private:
    // The group opened last, or null before the first. It stays current after its element ends.
    // The pointer is good until the next grouping is added, which may move the vector's storage.
    KorvoToOstrel::TileGroup* group() { return out_.groups.empty() ? nullptr : &out_.groups.back(); }

    int line_of(const pugi::xml_node& node) const {
        ptrdiff_t offset = node.offset_debug();
        if (offset < 0) return 0;
        size_t end = std::min(static_cast<size_t>(offset), xml_.size());
        return 1 + static_cast<int>(std::count(xml_.begin(), xml_.begin() + static_cast<ptrdiff_t>(end), '\n'));
    }

    void warn(const pugi::xml_node& node, const std::string& text) const {
        std::cerr << source_ << ":" << line_of(node) << ": " << text << "\n";
    }

    void add_id(const pugi::xml_node& node, std::string_view text) {
        // The large limit just bounds the arithmetic; the test below applies the real id range.
        // Text that is not all digits ends up in the same warning.
        std::optional<int64_t> id = parse_decimal(text, 1'000'000'000);
        if (!id || *id < KorvoToOstrel::FIRST_TILE_ID || *id > KorvoToOstrel::LAST_TILE_ID) {
            warn(node, "tile id \"" + std::string(text) + "\" skipped: ids run from 101 to 750");
            return;
        }
        add_code(KorvoToOstrel::code_of_id(static_cast<int>(*id)));
    }

    // Needs an open group, which read_ids checks first. When a code appears in two groups, the
    // earlier one still keeps it in its ids; only the lookup moves to the later group.
    void add_code(const std::string& code) {
        group()->ids.insert(code);
        out_.code_to_group[code] = out_.groups.size() - 1;  // a later group takes the code over
    }

    void read_ids(const pugi::xml_node& node) {
        std::string text = element_text(node);
        if (text.empty()) return;
        if (!group()) {
            warn(node, "ids outside a grouping skipped");
            return;
        }
        if (std::string_view(node.attribute("type").value()) != "range") {
            for (std::string_view part : split(text, ',')) {
                if (!part.empty()) add_id(node, part);
            }
            return;
        }
        // Blanks are already squeezed out, so "101 - 105" reads like "101-105". Anything but two
        // parts leaves both ends empty and is reported.
        std::vector<std::string_view> ends = split(text, '-');
        std::optional<int64_t> lo = ends.size() == 2 ? parse_decimal(ends[0], 1'000'000'000) : std::nullopt;
        std::optional<int64_t> hi = ends.size() == 2 ? parse_decimal(ends[1], 1'000'000'000) : std::nullopt;
        if (!lo || !hi) {
            warn(node, "id range \"" + text + "\" skipped: expected two numbers joined by -");
            return;
        }
        // Ends outside the tile ids are pulled in: "90-103" adds 101, 102 and 103 with a warning.
        // "800-900" becomes 800 to 750, so the loop adds nothing.
        int64_t first = std::max<int64_t>(*lo, KorvoToOstrel::FIRST_TILE_ID);
        int64_t last = std::min<int64_t>(*hi, KorvoToOstrel::LAST_TILE_ID);
        if (first != *lo || last != *hi)
            warn(node, "id range \"" + text + "\" cut to the ids from 101 to 750");
        for (int64_t id = first; id <= last; ++id) add_code(KorvoToOstrel::code_of_id(static_cast<int>(id)));
    }

    void read_vec(const pugi::xml_node& node) {
        std::string text = element_text(node);
        if (text.empty()) return;
        std::vector<std::string_view> parts = split(text, ',');
        // Parts after the second are ignored, and fewer than two count as an invalid vector.
        std::optional<double> x = parts.size() >= 2 ? parse_real(parts[0]) : std::nullopt;
        std::optional<double> y = parts.size() >= 2 ? parse_real(parts[1]) : std::nullopt;
        if (!x || !y) {
            std::cerr << "Invalid vector at line " << line_of(node) << "\n";
            return;
        }
        if (out_.shapes.empty()) {
            warn(node, "vec outside a tile shape skipped");
            return;
        }
        out_.shapes.back().second.push_back({*x, *y});
    }

    std::string_view xml_;
    std::string_view source_;
    KorvoToOstrel::TileGroupings& out_;
    bool in_shapes_ = false;
    int in_textures_ = 0;
};

}  // namespace

void KorvoToOstrel::report_error(const std::string& text) const {
    if (log_error) {
        log_error(text);
    } else {
        std::cerr << text << "\n";
    }
}

// Writes the id as two base-75 digits, each offset by 49, the character "1". Id 101 is 1 and 26,
// giving "2K"; id 750 is 10 and 0, giving ";1". Codes of valid ids therefore cannot contain "0",
// "*" or "~", which have their own meaning in the level text.
std::string KorvoToOstrel::code_of_id(int id) {
    return {static_cast<char>(49 + id / 75), static_cast<char>(49 + id % 75)};
}

std::string KorvoToOstrel::tile_token(TileCode code) {
    if (code == 0) return "0";
    // Drops the marker bit 0x10000 that parse_tiles sets and puts the two characters back in
    // order.
    return {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
}

// Fills the grid column by column, h tiles to a column; a token may carry a repeat count between
// stars. With w 2 and h 3, "2K*4*0" puts three "2K" in column 0, then one "2K" and an empty tile
// in column 1. Columns the text does not reach stay short or empty, so readers must check their
// sizes.
KorvoToOstrel::TileColumns KorvoToOstrel::parse_tiles(std::string_view text, int w, int h, int64_t* dropped) {
    TileColumns columns(static_cast<size_t>(std::max(w, 0)));
    int64_t lost = 0;
    size_t column = 0;
    size_t p = 0;
    while (p < text.size()) {
        TileCode code;
        if (text[p] == '0') {
            code = 0;
            p += 1;
        } else if (p + 2 <= text.size()) {
            // The marker bit keeps a two-character token from ever equalling 0, the empty tile.
            // The casts to uint8_t stop characters above 127 from spreading their sign over the
            // other bits.
            code = 0x10000u | static_cast<uint8_t>(text[p]) << 8 | static_cast<uint8_t>(text[p + 1]);
            p += 2;
        } else {
            break;  // a lone last character is no token
        }
        int64_t count = 1;
        if (p < text.size() && text[p] == '*') {
            size_t n = digit_run(text, p + 1);
            // A repeat needs both digits and the closing star; without them the count stays 1 and
            // the star is read as the start of the next token.
            if (n > 0 && p + 1 + n < text.size() && text[p + 1 + n] == '*') {
                // Anything past the grid is dropped anyway, so huge counts saturate.
                count = 0;
                for (size_t i = 0; i < n && count < (int64_t(1) << 40); ++i) count = count * 10 + (text[p + 1 + i] - '0');
                // A written count of 0 still places one tile.
                count = std::max<int64_t>(count, 1);
                p += n + 2;
            }
        }
        // A run may cross several columns, and each pass either fills the current column or uses
        // up the run. The test of h keeps a negative height from making `take` negative, which
        // would turn into a huge size.
        while (count > 0 && column < columns.size() && h > 0) {
            auto& col = columns[column];
            int64_t take = std::min<int64_t>(count, h - static_cast<int64_t>(col.size()));
            col.insert(col.end(), static_cast<size_t>(take), code);
            count -= take;
            if (static_cast<int>(col.size()) == h) ++column;
        }
        // What remains of the run found no room in the grid.
        lost += count;
    }
    if (dropped) *dropped = lost;
    return columns;
}

// Up to 7 columns are printed in full. Beyond that, the first four and last three are: with 10
// columns, 0 to 3, a marker line, then 7 to 9.
void KorvoToOstrel::debug_print_tiles(const TileColumns& tiles) {
    auto print_column = [](const std::vector<TileCode>& column) {
        std::string line = "[";
        for (size_t i = 0; i < column.size(); ++i) {
            if (i) line += ", ";
            line += tile_token(column[i]);
        }
        std::cout << line << "]\n";
    };
    size_t n = tiles.size();
    for (size_t x = 0; x < n; ++x) {
        if (n > 7 && x >= 4 && x < n - 3) {
            if (x == 4) std::cout << "[ -- REDUCED -- ]\n";
            continue;
        }
        print_column(tiles[x]);
    }
}

KorvoToOstrel::TileGroupings KorvoToOstrel::read_groupings(std::string_view xml, std::string_view source) const {
    TileGroupings out;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        // Turns the parser's byte offset into a line number, clamped so that it cannot point
        // outside the text.
        size_t offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)), xml.size());
        int line = 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + static_cast<ptrdiff_t>(offset), '\n'));
        report_error(std::string(source) + ":" + std::to_string(line) + ": tile groupings not read: " +
                     parsed.description());
        return out;
    }
    GroupingsReader walker(xml, source, out);
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_element) walker.element(child);
    }
    return out;
}

// A file that cannot be read gives empty groupings. deserialize_tiles then finds no group for any
// tile and returns no polygons, but the level itself is still returned.
KorvoToOstrel::TileGroupings KorvoToOstrel::convert_xml_to_readable() const {
    std::string error;
    std::optional<std::string> xml = read_file(tile_groupings, &error);
    if (!xml) {
        report_error("tile groupings not read: " + error);
        return {};
    }
    return read_groupings(*xml, tile_groupings);
}

std::vector<KorvoToOstrel::PolygonData> KorvoToOstrel::deserialize_tiles(const LevelData& level_data) const {
    std::vector<PolygonData> out;
    int w = level_data.x, h = level_data.y;
    // Applies the limits of deserialize again, for a LevelData filled in some other way. The
    // product is taken in 64 bits so it cannot overflow before it is compared.
    if (w < 0 || h < 0 || w > MAX_LEVEL_SIDE || h > MAX_LEVEL_SIDE || int64_t(w) * h > max_level_tiles) {
        std::cerr << "Korvo level of " << w << "x" << h << " tiles not converted: at most " << MAX_LEVEL_SIDE
                  << " tiles a side and " << max_level_tiles << " tiles in all\n";
        return out;
    }
    int64_t dropped = 0;
    TileColumns columns = parse_tiles(level_data.tiles_txt, w, h, &dropped);
    if (dropped > 0)
        std::cerr << "Korvo level code: " << dropped << " tiles past the " << w << "x" << h << " grid dropped\n";

    TileGroupings groupings = convert_xml_to_readable();
    std::unordered_map<TileCode, size_t> code_to_group;
    for (const auto& [code, group] : groupings.code_to_group) {
        // Must match the packing in parse_tiles bit for bit, marker included, or no tile would
        // find its group.
        code_to_group[0x10000u | static_cast<uint8_t>(code[0]) << 8 | static_cast<uint8_t>(code[1])] = group;
    }

    // Groups keyed by name, in the order of their first tile.
    std::vector<size_t> noted;
    std::set<std::string> noted_names;
    for (const auto& column : columns) {
        for (TileCode code : column) {
            if (code == 0) continue;
            auto it = code_to_group.find(code);
            if (it == code_to_group.end()) {
                std::cout << "Unknown tile id: " << tile_token(code) << "\n";
                continue;
            }
            // The first tile of a group fixes its place in the result. Groups with the same name
            // count as one, represented by the group met first.
            if (noted_names.insert(groupings.groups[it->second].name).second) noted.push_back(it->second);
        }
    }

    // Column 0 fills before the others, so none is longer. It is shorter than h when the text
    // holds fewer than h tiles.
    int rows = columns.empty() ? 0 : static_cast<int>(columns[0].size());
    for (size_t g : noted) {
        const TileGroup& group = groupings.groups[g];
        std::set<TileCode> members;
        for (const std::string& id : group.ids)
            members.insert(0x10000u | static_cast<uint8_t>(id[0]) << 8 | static_cast<uint8_t>(id[1]));
        // One empty column and row after the tiles, as the tracing wants.
        TileToPoly::Grid grid = TileToPoly::create_2d_grid(w + 1, rows + 1);
        for (size_t x = 0; x < columns.size(); ++x) {
            // Later columns may be shorter than `rows`; cells they lack stay unset in the grid.
            for (size_t y = 0; y < columns[x].size() && y < static_cast<size_t>(rows); ++y) {
                if (members.count(columns[x][y])) grid[x][y] = 1;
            }
        }
        PolygonData entry;
        entry.texture_type = group.texture_type;
        for (const auto& [element, file] : group.textures) entry.textures[element] = group.texture_directory + "/" + file;
        entry.polygons = TileToPoly::get_all_polygons_from_grid(grid, 1);
        out.push_back(std::move(entry));
    }
    return out;
}

// Reads entries of the form id,x,y with optional fields, separated by "|". "7,32,64,a,,b" gives id
// 7 at (32, 64) with the fields "a" and ",b", because the search for a comma starts one character
// into each field.
std::vector<KorvoToOstrel::ItemData> KorvoToOstrel::deserialize_items(const LevelData& level_data) const {
    std::vector<ItemData> out;
    size_t index = 0;
    for (std::string_view entry : split(level_data.items_txt, '|')) {
        // Counts skipped entries too, so the message below gives the entry's place in the text,
        // from 1.
        ++index;
        // Three numbers joined by ",", then an optional "," and the fields.
        size_t p = 0;
        std::string_view numbers[3];
        bool ok = true;
        for (int i = 0; i < 3 && ok; ++i) {
            size_t n = digit_run(entry, p);
            if (n == 0) ok = false;
            numbers[i] = entry.substr(p, n);
            p += n;
            if (ok && i < 2) {
                if (p < entry.size() && entry[p] == ',') {
                    ++p;
                } else {
                    ok = false;
                }
            }
        }
        // Entries without three numbers, such as the empty one after a closing "|", are dropped
        // without a message.
        if (!ok) continue;
        std::optional<int64_t> id = parse_decimal(numbers[0], INT32_MAX);
        std::optional<int64_t> x = parse_decimal(numbers[1], INT32_MAX);
        std::optional<int64_t> y = parse_decimal(numbers[2], INT32_MAX);
        if (!id || !x || !y) {
            std::cerr << "Korvo level code: item entry " << index << " skipped: number too large\n";
            continue;
        }
        // A comma that ends the entry is consumed here and adds no field.
        if (p < entry.size() && entry[p] == ',') ++p;
        ItemData item;
        item.id = static_cast<int>(*id);
        item.pos = {static_cast<real_t>(*x), static_cast<real_t>(*y)};
        // A field is at least one character, so an empty field joins the one after it.
        while (p < entry.size()) {
            size_t comma = entry.find(',', p + 1);
            if (comma == std::string_view::npos) {
                item.data.emplace_back(entry.substr(p));
                break;
            }
            item.data.emplace_back(entry.substr(p, comma - p));
            p = comma + 1;
        }
        out.push_back(std::move(item));
    }
    return out;
}

std::optional<KorvoToOstrel::LevelData> KorvoToOstrel::deserialize(std::string_view lvl_text) const {
    std::optional<Sections> s = find_sections(lvl_text);
    if (!s) {
        std::cout << "Error, couldn't parse Korvo level code.\n";
        return std::nullopt;
    }
    std::optional<int64_t> w = parse_decimal(s->w, MAX_LEVEL_SIDE);
    std::optional<int64_t> h = parse_decimal(s->h, MAX_LEVEL_SIDE);
    // The missing values are tested first, so neither is read when parsing failed. Both sides are
    // already within MAX_LEVEL_SIDE here, which leaves the total to check.
    if (!w || !h || *w * *h > max_level_tiles) {
        std::cerr << "Korvo level code of " << s->w << "x" << s->h << " tiles refused: at most " << MAX_LEVEL_SIDE
                  << " tiles a side and " << max_level_tiles << " tiles in all\n";
        return std::nullopt;
    }
    std::optional<int64_t> song = parse_decimal(s->song, INT32_MAX);
    std::optional<int64_t> bg = parse_decimal(s->bg, INT32_MAX);
    if (!song || !bg) {
        std::cerr << "Korvo level code refused: song or background number too large\n";
        return std::nullopt;
    }
    LevelData level;
    level.x = static_cast<int>(*w);
    level.y = static_cast<int>(*h);
    level.limits = {static_cast<real_t>(level.x), static_cast<real_t>(level.y)};
    level.tiles_txt = s->tiles;
    level.items_txt = s->items;
    level.song = static_cast<int>(*song);
    level.bg = static_cast<int>(*bg);
    level.name = s->name;
    // Has to follow the assignments above: deserialize_tiles reads x, y and tiles_txt from
    // `level`, and deserialize_items reads items_txt.
    level.polygon_data = deserialize_tiles(level);
    level.items = deserialize_items(level);
    return level;
}

}  // namespace pello
