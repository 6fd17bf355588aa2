#pragma once
// Writes Korvo level codes from level layouts of ours, and the tile number table.
//
// A layout is a text file of directives, one a line ("#" starts a comment):
//   name My%20Level          the level's name, already URL-encoded
//   song 3 / bg 1            song and background numbers
//   tiles-only               write only the size and tiles sections
//   width 300                pad the level with empty columns to this width
//   tile # 101               layout character -> Korvo tile id (101..750)
//   item c 1 0,0,Right       layout character -> item number and fields; the cell stays empty
//   segment A ... end        a block of rows; every segment of a layout has the same height
//   sequence A B A           segments placed left to right (default: the one segment)
// Any other character in a row is an empty cell. An item stands at the centre of its cell.
// Tiles are written column by column, top to bottom, with runs as "*N*".

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pello {

class LevelCodeWriter {
public:
    // The code of one layout, or nothing with `error` naming the line.
    static std::optional<std::string> code_from_layout(std::string_view layout, std::string_view source,
                                                       std::string* error);
    // The tile number table as JSON text: "0" -> -1, each existing code -> its rank.
    static std::string tile_number_table();
    // Korvo tile ids that exist, in increasing order.
    static std::vector<int> existing_tile_ids();
};

}  // namespace pello
