#pragma once
// One textured polygon the terrain's decoration or cap layer draws: a band quad, a joint
// wedge, or a cap square (clipped or whole). Texture coordinates are in tile pixels (the
// tile repeats every TILE_SIZE), one per point.

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game/classes/solid/terrain/terrain_tile.h"

namespace pello {

struct TerrainPiece {
    std::vector<Vector2> points;
    std::vector<Vector2> uvs;
    TerrainTile tile = TerrainTile::TOP;
    Color color;
    // Drawing layer within the decorations: side bands (1) lie beneath top and bottom bands (2).
    int layer = 2;
};

}  // namespace pello
