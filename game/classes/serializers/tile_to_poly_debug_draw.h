#pragma once
// Debug drawing for the tile conversion: a grid's cells as dots and a traced outline, drawn
// into any canvas item from its _draw. Nothing in the game calls these; they are for looking
// at what TileToPoly made while working on it.

#include <vector>

#include "engine/math/vector2.h"
#include "game/classes/serializers/tile_to_poly.h"

namespace pello {

class CanvasItem;

class TileToPolyDebugDraw {
public:
    // Pixels per tile unit of debug_draw_edges.
    static constexpr real_t EDGE_SCALE = 32;

    // A translucent dot per cell with its top-left cell at `corner`: white where the cell is
    // set, red elsewhere.
    static void draw_grid(CanvasItem& canvas, const TileToPoly::Grid& grid, Vector2 corner, real_t spacing);
    // A point list as its closed outline, its points and a translucent fill.
    static void debug_draw_edges(CanvasItem& canvas, const std::vector<Vector2>& points);
};

}  // namespace pello
