#pragma once
// KorvoImport: a Korvo level code as a level of this game.
//
// The code's tiles become terrain polygons (through the tile-to-polygon conversion, one set
// per tile group), scaled from tiles to pixels (32 per tile, less 48 on each axis, so the
// first tile's corner sits at the origin). Korvo's items have no counterpart in the
// catalogue and are left out (their count is reported); a player start is put above the
// leftmost ground so the level can be played at once. The level keeps the code's name.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace pello {

class ItemCatalogue;

class KorvoImport {
public:
    static constexpr real_t TILE = 32;
    static constexpr real_t SHIFT = 48;

    // The level file; nullopt with `error` when the text holds no Korvo level code.
    // `skipped_items` gets the number of Korvo items left out.
    static std::optional<Bytes> to_level_file(std::string_view code, const ItemCatalogue& catalogue, std::string* error,
                                              int* skipped_items = nullptr);
};

}  // namespace pello
