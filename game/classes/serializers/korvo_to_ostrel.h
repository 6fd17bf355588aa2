#pragma once
// Reader of Korvo level codes: one line of text that holds a level of the older game.
//
// A code is six sections joined by "~": "WxH", tile tokens, item entries joined by "|", song,
// background, and the URL-encoded name (the rest of the line). The shape is searched for
// anywhere in the text. Tiles fill the grid column by column, top to bottom; each tile group
// of the groupings file (XML) becomes its own list of polygons through TileToPoly, in the
// order in which the groups' first tiles appear. Item fields are kept as written.
//
// Limits: a level wider or taller than the polygon conversion supports, or with more cells
// than `max_level_tiles`, is refused before anything is allocated; tiles past W x H are
// dropped with one message. Every rejection is one line naming what was wrong.
//
// Messages go where the game's tools have always printed them: the parse failure and
// unknown tiles to standard output, bad vectors and our own rejections to standard error.
// A groupings file that cannot be read goes to `log_error` (the designer points it at the
// game log).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vector2.h"

namespace pello {

class KorvoToOstrel {
public:
    static constexpr int TILE_SIZE = 32;
    // Widest and tallest level in tiles: the grid grows by one column for the conversion and
    // one more for tracing, and must stay within TileToPoly::MAX_TILES.
    static constexpr int MAX_LEVEL_SIDE = 8190;
    // Cells of the largest level read by default: 4M, two hundred times the largest sample,
    // so one group's grid stays near 16 MB.
    static constexpr int64_t MAX_LEVEL_TILES = 1 << 22;
    static constexpr const char* TEXTURE_ROOT = "tilesets/legacy";
    static constexpr int FIRST_TILE_ID = 101;
    static constexpr int LAST_TILE_ID = 750;

    // A tile as read from the tiles section: 0 for "0", else 0x10000 | c1 << 8 | c2.
    using TileCode = uint32_t;
    using TileColumns = std::vector<std::vector<TileCode>>;

    struct TileGroup {
        std::string name;
        bool do_not_convert = false;
        std::string texture_directory = TEXTURE_ROOT;
        std::string texture_type = "terrain";
        std::map<std::string, std::string> textures;  // element name -> file name
        std::set<std::string> ids;                    // two-character tile codes
    };

    struct TileGroupings {
        std::string root = TEXTURE_ROOT;
        std::vector<TileGroup> groups;
        std::vector<std::pair<std::string, std::vector<Vector2>>> shapes;  // in file order
        std::map<std::string, size_t> code_to_group;                       // index into groups
    };

    struct PolygonData {
        std::string texture_type;
        std::map<std::string, std::string> textures;  // element name -> folder + "/" + file
        std::vector<std::vector<Vector2>> polygons;   // tile units
    };

    struct ItemData {
        int id = 0;
        Vector2 pos;
        std::vector<std::string> data;
    };

    struct LevelData {
        int x = 0;
        int y = 0;
        Vector2 limits;
        std::string tiles_txt;
        std::string items_txt;
        std::vector<PolygonData> polygon_data;
        std::vector<ItemData> items;
        int song = 0;
        int bg = 0;
        std::string name;
    };

    // Path of the tile groupings file.
    std::string tile_groupings = "res://scenes/menus/level_designer/codes/tile_groupings.xml";
    int64_t max_level_tiles = MAX_LEVEL_TILES;
    // Receives the line when the groupings file cannot be read; standard error by default.
    std::function<void(const std::string&)> log_error;

    std::optional<LevelData> deserialize(std::string_view lvl_text) const;
    std::vector<PolygonData> deserialize_tiles(const LevelData& level_data) const;
    std::vector<ItemData> deserialize_items(const LevelData& level_data) const;
    TileGroupings convert_xml_to_readable() const;
    // Reads groupings from XML text; `source` names it in messages.
    TileGroupings read_groupings(std::string_view xml, std::string_view source) const;

    // Tiles of a tiles section in columns of at most h cells; tiles past w x h are dropped
    // and counted in `dropped`.
    static TileColumns parse_tiles(std::string_view tiles_txt, int w, int h, int64_t* dropped = nullptr);
    static std::string tile_token(TileCode code);
    static std::string code_of_id(int id);
    static void debug_print_tiles(const TileColumns& tiles);

private:
    void report_error(const std::string& text) const;
};

}  // namespace pello
