/*
 * Maps each tile to a fixed top-left pixel on the sheet and copies a 32 x 32 square from there
 * into a new image.
 */
#include "game/classes/solid/terrain/terrain_sprite_sheet.h"

namespace pello {

// The outermost tiles start at 105 across and 36 down; 105 + 32 = 137 and 36 + 32 = 68 give
// MIN_SHEET_SIZE, which must grow if an origin moves outward.
Vector2i TerrainSpriteSheet::tile_origin(TerrainTile tile) {
    switch (tile) {
        case TerrainTile::EDGE: return {3, 3};
        case TerrainTile::BODY: return {36, 3};
        case TerrainTile::TOP_CORNER: return {72, 3};
        case TerrainTile::TOP: return {105, 3};
        case TerrainTile::BOTTOM: return {36, 36};
        case TerrainTile::TOP_CORNER_SHADE: return {72, 36};
        case TerrainTile::TOP_SHADE: return {105, 36};
        case TerrainTile::COUNT: break;
    }
    return {0, 0};
}

Image TerrainSpriteSheet::slice(const Image& sheet, TerrainTile tile) {
    Image out(TILE_SIZE, TILE_SIZE);
    out.blit(sheet, tile_origin(tile), {TILE_SIZE, TILE_SIZE}, {0, 0});
    return out;
}

}  // namespace pello
