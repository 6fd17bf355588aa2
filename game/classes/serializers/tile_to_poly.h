#pragma once
// Tile grid to polygons: every 4-connected shape of cells that hold one value becomes one
// simple polygon with square corners; the shape's holes are joined into its outline through
// zero-width bridges, so each result can be filled as one polygon.
//
// Grid: grid[x][y], a list of columns, row 0 on top. The input must end with one column and
// one row that do not match the filter; cells outside the grid never match. A cell (x, y)
// covers the unit square (x + 0.5, y + 0.5) .. (x + 1.5, y + 1.5) of the result.
//
// Algorithm per shape: flood-fill the shape into a 0/1 grid with an empty border, trace it
// with marching squares (`contour_lines`), glue the polylines into closed contours, tell
// holes from bodies by their winding, bridge every hole straight up into the contour above
// it (`join_holes`), then drop duplicate and collinear points. All of it is linear or
// n log n in cells and holes.
//
// Corner points sit 0.01 off the cell centre toward the corner that differs, so no two
// polylines share a corner vertex and every polyline starts at a side midpoint that no other
// polyline starts at. Gluing relies on that: `glue_together_contour` finds the next polyline
// through a hash from start point to polyline, which is linear in the number of polylines;
// `glue_together_contour_scan` is the plain quadratic search, kept as the reference that the
// hash must agree with point for point.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/vector2.h"

namespace pello {

class TileToPoly {
public:
    using Grid = std::vector<std::vector<int>>;
    using Polygon = std::vector<Vector2>;
    using Polyline = std::vector<Vector2>;

    // The widest grid the level tools hand over (the start-point hash of the gluing stays
    // exact well beyond it).
    static constexpr int MAX_TILES = 8192;

    struct GluedContour {
        Polygon points;
        // Indices into the edge list that the contour used, in the order visited.
        std::vector<size_t> used;
    };

    // Marching-squares table, indexed by 8 * top-left + 4 * top-right + 2 * bottom-right +
    // bottom-left, in the unit square of one marching cell.
    static const std::vector<Polyline>& contour_lines(int code);

    static Grid create_2d_grid(int w, int h, int i = 0);
    // Grows `grid` by i_w columns on the left and i_h rows on top, filled with i.
    static void shift_and_incease_2d_grid(Grid& grid, int i_w, int i_h, int i = 0);

    // All polygons of all shapes whose cells equal `filter`; every matching cell is set to 0.
    // A filter of 0 is refused (consumed cells would match again).
    static std::vector<Polygon> get_all_polygons_from_grid(Grid& grid, int filter);

    // The first shape (column by column) as a 0/1 grid of the input's size; its cells in
    // `grid` become `set_after`. Nothing when no cell matches.
    static std::optional<Grid> get_individual_shape(Grid& grid, int filter, int set_after = 0);
    // Polygons of the next shape, or nothing when no cell matches.
    static std::optional<std::vector<Polygon>> step_get_polygon_from_grid(Grid& grid, int filter);

    // Polylines of a 0/1 grid (non-zero counts as set), in marching order.
    static std::vector<Polyline> get_contour_from_grid(const Grid& grid);
    static GluedContour glue_together_contour(const std::vector<Polyline>& edges);
    static GluedContour glue_together_contour_scan(const std::vector<Polyline>& edges);

    static Polygon remove_duplicate_points(const Polygon& input);
    static Polygon remove_collinear_points(const Polygon& polygon);
    // Closed traced contours to one polygon per body (clockwise on screen), each hole
    // (counter-clockwise) joined in through a zero-width bridge straight up from its top
    // point to the first contour above it.
    static std::vector<Polygon> join_holes(const std::vector<Polygon>& contours);

    // Approximate point equality used by every step.
    static bool points_equal(Vector2 a, Vector2 b);

    // The conversion with the quadratic gluing, for the benchmark and the agreement test.
    static std::vector<Polygon> get_all_polygons_from_grid_scan(Grid& grid, int filter);

private:
    // Traces one shape grid whose cell (0, 0) stands at (ox, oy) of the grown shape grid;
    // marching cells past (limit_x, limit_y) of that grid are skipped.
    template <class Glue>
    static std::vector<Polygon> polygons_of_shape(const Grid& shape, int ox, int oy, int limit_x, int limit_y,
                                                  Glue glue);
    static void march(const Grid& grid, int ox, int oy, int limit_x, int limit_y, std::vector<Polyline>& edges);
};

}  // namespace pello
