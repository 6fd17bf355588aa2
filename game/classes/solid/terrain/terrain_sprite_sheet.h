#pragma once
// TerrainSpriteSheet: where the seven terrain tiles sit on a terrain sheet, and cutting them
// out. The sheet is drawn by the art tool (docs/content.md, `generator terrain`): a 1-pixel
// gutter around every 32 x 32 tile keeps neighbouring tiles from bleeding into each other.

#include "engine/io/image.h"
#include "engine/math/vector2.h"
#include "game/classes/solid/terrain/terrain_tile.h"

namespace pello {

class TerrainSpriteSheet {
public:
    // Every tile is square, and every band is one tile thick.
    static constexpr int TILE_SIZE = 32;
    // Smallest sheet that holds all seven tiles.
    static constexpr Vector2i MIN_SHEET_SIZE{137, 68};

    // Top-left pixel of a tile on the sheet.
    static Vector2i tile_origin(TerrainTile tile);
    // The tile's pixels; parts outside a sheet that is too small stay transparent.
    static Image slice(const Image& sheet, TerrainTile tile);
};

}  // namespace pello
