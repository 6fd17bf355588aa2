#include "game/classes/serializers/tile_to_poly.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/math/geometry.h"

namespace pello {
namespace {

using Grid = TileToPoly::Grid;
using Polygon = TileToPoly::Polygon;

// Grid from rows of text ('#' = 1), with the empty column and row the conversion expects.
Grid grid_from_rows(const std::vector<std::string>& rows) {
    Grid grid = TileToPoly::create_2d_grid(static_cast<int>(rows[0].size()) + 1, static_cast<int>(rows.size()) + 1);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) grid[x][y] = rows[y][x] == '#' ? 1 : 0;
    return grid;
}

void expect_points(const Polygon& actual, const Polygon& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

TEST(TileToPoly, OneCell) {
    Grid grid = TileToPoly::create_2d_grid(4, 5);
    grid[2][3] = 1;
    std::vector<Polygon> polys = TileToPoly::get_all_polygons_from_grid(grid, 1);
    ASSERT_EQ(polys.size(), 1u);
    expect_points(polys[0], {{2.51, 3.51}, {3, 3.5}, {3.49, 3.51}, {3.5, 4}, {3.49, 4.49}, {3, 4.5}, {2.51, 4.49}, {2.5, 4}});
    EXPECT_NEAR(geometry::signed_area(polys[0]), 0.98, 1e-9);
}

TEST(TileToPoly, FourInARow) {
    Grid grid = grid_from_rows({".....", ".####"});
    std::vector<Polygon> polys = TileToPoly::get_all_polygons_from_grid(grid, 1);
    ASSERT_EQ(polys.size(), 1u);
    expect_points(polys[0], {{1.51, 1.51}, {2, 1.5}, {5, 1.5}, {5.49, 1.51}, {5.5, 2}, {5.49, 2.49}, {5, 2.5}, {2, 2.5},
                             {1.51, 2.49}, {1.5, 2}});
}

TEST(TileToPoly, RingJoinsItsHoleThroughABridge) {
    Grid grid = grid_from_rows({"....", ".###", ".#.#", ".###"});
    std::vector<Polygon> polys = TileToPoly::get_all_polygons_from_grid(grid, 1);
    ASSERT_EQ(polys.size(), 1u);
    // Outer outline clockwise, down the bridge at x = 3, the hole counter-clockwise, back up.
    expect_points(polys[0], {{1.51, 1.51}, {2, 1.5}, {3, 1.5}, {3, 2.5}, {2.51, 2.51}, {2.5, 3}, {2.51, 3.49}, {3, 3.5},
                             {3.49, 3.49}, {3.5, 3}, {3.49, 2.51}, {3, 2.5}, {3, 1.5}, {4, 1.5}, {4.49, 1.51}, {4.5, 2},
                             {4.5, 4}, {4.49, 4.49}, {4, 4.5}, {2, 4.5}, {1.51, 4.49}, {1.5, 4}, {1.5, 2}});
    Polygon hole(polys[0].begin() + 3, polys[0].begin() + 12);
    EXPECT_LT(geometry::signed_area(hole), 0);
}

// Edges that cross each other, not counting the zero-width bridges (run along twice) or
// edges that only touch.
bool crosses_itself(const Polygon& p) {
    auto side = [](Vector2 a, Vector2 b, Vector2 c) {
        real_t v = (b - a).cross(c - a);
        return (v > 1e-9) - (v < -1e-9);
    };
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            Vector2 a = p[i], b = p[(i + 1) % n], c = p[j], d = p[(j + 1) % n];
            if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
        }
    }
    return false;
}

// Holes beside, below and inside the bend of others, an L-shaped hole and holes on random
// dense grids: each shape is one polygon that does not cross itself and covers exactly its
// cells (a point inside every cell tested by the even-odd rule).
TEST(TileToPoly, HolesJoinIntoOnePolygonThatCoversTheCells) {
    std::vector<Grid> grids = {
        grid_from_rows({"#######", "#.#.#.#", "#######", "#.#.#.#", "#######"}),
        grid_from_rows({"#######", "#..##.#", "#.####.", "#.#.#.#", "#######"}),
        grid_from_rows({"########", "#......#", "#.####.#", "#.#..#.#", "#.####.#", "#......#", "########"}),
    };
    std::mt19937 rng(99);
    for (int round = 0; round < 60; ++round) {
        int w = 3 + static_cast<int>(rng() % 20), h = 3 + static_cast<int>(rng() % 20);
        Grid grid = TileToPoly::create_2d_grid(w + 1, h + 1);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) grid[x][y] = rng() % 100 < 75 ? 1 : 0;
        grids.push_back(grid);
    }
    for (size_t g = 0; g < grids.size(); ++g) {
        Grid grid = grids[g];
        std::vector<Polygon> polys = TileToPoly::get_all_polygons_from_grid(grid, 1);
        for (const Polygon& p : polys) ASSERT_FALSE(crosses_itself(p)) << "grid " << g;
        for (size_t x = 0; x < grids[g].size(); ++x) {
            for (size_t y = 0; y < grids[g][x].size(); ++y) {
                Vector2 inside(static_cast<real_t>(x) + 1.23, static_cast<real_t>(y) + 1.17);
                int covered = 0;
                for (const Polygon& p : polys) covered += geometry::is_point_in_polygon(inside, p);
                ASSERT_EQ(covered, grids[g][x][y] == 1) << "grid " << g << " cell " << x << ", " << y;
            }
        }
    }
    // The first grid's six holes all join its one outline.
    Grid first = grids[0];
    EXPECT_EQ(TileToPoly::get_all_polygons_from_grid(first, 1).size(), 1u);
}

TEST(TileToPoly, DiagonalNeighboursAreSeparateShapes) {
    Grid grid = grid_from_rows({"#..", ".#.", "..#"});
    std::vector<Polygon> polys = TileToPoly::get_all_polygons_from_grid(grid, 1);
    ASSERT_EQ(polys.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        real_t o = static_cast<real_t>(i);
        expect_points(polys[i], {{o + 0.51, o + 0.51}, {o + 1, o + 0.5}, {o + 1.49, o + 0.51}, {o + 1.5, o + 1},
                                 {o + 1.49, o + 1.49}, {o + 1, o + 1.5}, {o + 0.51, o + 1.49}, {o + 0.5, o + 1}});
    }
}

TEST(TileToPoly, FiltersOneValueAndConsumesOnlyIt) {
    Grid grid = TileToPoly::create_2d_grid(4, 3);
    grid[0][0] = 2;
    grid[1][0] = 2;
    grid[2][1] = 3;
    std::vector<Polygon> polys = TileToPoly::get_all_polygons_from_grid(grid, 2);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].front(), Vector2(0.51, 0.51));  // the shape holding (0, 0) converts like any other
    Grid expected = TileToPoly::create_2d_grid(4, 3);
    expected[2][1] = 3;
    EXPECT_EQ(grid, expected);

    EXPECT_TRUE(TileToPoly::get_all_polygons_from_grid(grid, 2).empty());
    EXPECT_EQ(grid, expected);  // no match: untouched
    EXPECT_TRUE(TileToPoly::get_all_polygons_from_grid(grid, 0).empty());  // 0 would never be consumed
    EXPECT_EQ(grid, expected);
}

TEST(TileToPoly, GridHelpers) {
    Grid grid = TileToPoly::create_2d_grid(2, 1, 7);
    TileToPoly::shift_and_incease_2d_grid(grid, 1, 2, 0);
    EXPECT_EQ(grid, (Grid{{0, 0, 0}, {0, 0, 7}, {0, 0, 7}}));
}

TEST(TileToPoly, GlueFollowsTheLastMatchAndNeverSpins) {
    // Hand-made lists (tracing never makes these): with two polylines starting where the
    // current one ends the later wins; a chain that runs back into itself stops.
    struct Case {
        std::vector<TileToPoly::Polyline> edges;
        std::vector<size_t> used;
    };
    const Case cases[] = {
        {{{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{5, 5}, {6, 6}}, {{1, 0}, {3, 0}}}, {0, 3}},
        {{{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {1, 0}}}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileToPoly::glue_together_contour(c.edges).used, c.used);
        EXPECT_EQ(TileToPoly::glue_together_contour_scan(c.edges).used, c.used);
    }
}

// The hashed gluing and the bounding-box tracing must give the scan's polygons bit for bit.
TEST(TileToPoly, FastPathAgreesWithReferenceOnRandomGrids) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        int w = 1 + static_cast<int>(rng() % 24), h = 1 + static_cast<int>(rng() % 24);
        int density = 30 + static_cast<int>(rng() % 50);
        Grid grid = TileToPoly::create_2d_grid(w + 1, h + 1);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) grid[x][y] = static_cast<int>(rng() % 100) < density ? 1 + static_cast<int>(rng() % 2) : 0;
        Grid fast_grid = grid, scan_grid = grid, step_grid = grid;
        std::vector<Polygon> fast = TileToPoly::get_all_polygons_from_grid(fast_grid, 1);
        std::vector<Polygon> scan = TileToPoly::get_all_polygons_from_grid_scan(scan_grid, 1);
        std::vector<Polygon> step;
        while (auto polys = TileToPoly::step_get_polygon_from_grid(step_grid, 1)) step.insert(step.end(), polys->begin(), polys->end());
        ASSERT_EQ(fast, scan) << "round " << round;
        ASSERT_EQ(fast, step) << "round " << round;
        ASSERT_EQ(fast_grid, scan_grid);
        for (const Polygon& p : fast) ASSERT_GT(geometry::signed_area(p), 0) << "round " << round;
    }
}
}  // namespace
}  // namespace pello

#include "engine/core/canvas_item.h"
#include "game/classes/serializers/tile_to_poly_debug_draw.h"

namespace pello {
namespace {

class DebugCanvas : public CanvasItem {
public:
    void _draw() override {
        TileToPolyDebugDraw::draw_grid(*this, grid, {10, 10}, 8);
        TileToPolyDebugDraw::debug_draw_edges(*this, outline);
    }
    TileToPoly::Grid grid;
    Polygon outline;
};

TEST(TileToPolyDebugDraw, DrawsOneDotPerCellAndTheOutline) {
    DebugCanvas canvas;
    canvas.grid = {{1, 0}};
    canvas.outline = {{0, 0}, {1, 0}, {1, 1}};
    canvas.update();
    const std::vector<DrawCommand>& commands = canvas.get_draw_commands();
    // Two dots, then the fill, the outline and a dot per point.
    ASSERT_GT(commands.size(), 3u + 3u);
    EXPECT_EQ(commands[0].vertices[0].color, Color(1, 1, 1, 0.2f));
    EXPECT_EQ(commands[1].vertices[0].color, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(commands[2].vertices[1].position, Vector2(32, 0));  // 32 pixels per tile unit
}

}  // namespace
}  // namespace pello
