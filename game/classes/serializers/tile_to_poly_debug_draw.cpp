/*
 * Draws a tile grid as dots and a point list as a filled, outlined shape, keeping no state between
 * calls.
 */
#include "game/classes/serializers/tile_to_poly_debug_draw.h"

#include "engine/core/canvas_item.h"

namespace pello {

namespace {
constexpr float TRANSLUCENT = 0.2f;
}  // namespace

void TileToPolyDebugDraw::draw_grid(CanvasItem& canvas, const TileToPoly::Grid& grid, Vector2 corner, real_t spacing) {
    const Color set(1, 1, 1, TRANSLUCENT), unset(1, 0, 0, TRANSLUCENT);
    for (size_t x = 0; x < grid.size(); ++x) {
        for (size_t y = 0; y < grid[x].size(); ++y) {
            // Cell (2, 1) with spacing 10 and corner (5, 5) lands at (25, 15).
            Vector2 at = corner + Vector2(static_cast<real_t>(x), static_cast<real_t>(y)) * spacing;
            canvas.draw_circle(at, spacing * 0.25, grid[x][y] != 0 ? set : unset);
        }
    }
}

void TileToPolyDebugDraw::debug_draw_edges(CanvasItem& canvas, const std::vector<Vector2>& points) {
    // Calling front() below needs at least one point.
    if (points.empty()) return;
    std::vector<Vector2> scaled;
    scaled.reserve(points.size() + 1);
    for (Vector2 p : points) scaled.push_back(p * EDGE_SCALE);
    // One or two points enclose no area, so they get only the outline and dots.
    if (scaled.size() >= 3) canvas.draw_colored_polygon(scaled, Color(1, 1, 1, TRANSLUCENT));
    std::vector<Vector2> outline = scaled;
    // Repeating the first point draws the closing edge.
    outline.push_back(scaled.front());
    canvas.draw_polyline(outline, Color(1, 1, 0, 1), 1);
    for (Vector2 p : scaled) canvas.draw_circle(p, 2, Color(1, 0.5f, 0, 1));
}

}  // namespace pello
