#pragma once
// The table between Korvo tile tokens and dense tile numbers: "0" is -1, and each tile code
// that Korvo shipped is its 1-based rank among those codes in increasing id. `decode` is read
// from the table file; `encode` is its reverse, built here.

#include <map>
#include <string>
#include <string_view>

namespace pello {

class KorvoTileTable {
public:
    static constexpr const char* DEFAULT_PATH = "res://scenes/menus/level_designer/codes/tile_numbers.json";

    // Reads the table; on failure both maps stay empty and one line names the file and cause.
    explicit KorvoTileTable(std::string_view path = DEFAULT_PATH);

    std::map<std::string, int> decode;
    std::map<int, std::string> encode;
};

}  // namespace pello
