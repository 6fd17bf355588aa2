#pragma once
// The seven 32 x 32 tiles a terrain polygon cuts from its sprite sheet.

namespace pello {

enum class TerrainTile : int {
    EDGE,
    BODY,
    TOP_CORNER,
    TOP,
    BOTTOM,
    TOP_CORNER_SHADE,
    TOP_SHADE,
    COUNT,
};

}  // namespace pello
