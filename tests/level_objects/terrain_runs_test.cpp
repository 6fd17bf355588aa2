// Which outline segments become top, bottom and side runs, and what each run's points are.

#include <gtest/gtest.h>

#include <cmath>

#include "game/classes/solid/terrain/terrain_edge_runs.h"

namespace pello {
namespace {

using Points = std::vector<Vector2>;
using Runs = std::vector<Points>;

const Vector2 UP{0, -1};
const Vector2 DOWN{0, 1};

// The designer's square: the first vertex repeated at the end.
const Points SQUARE{{0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}};

struct Passes {
    Runs top, bottom, side;
};

Passes run_all(const Points& outline, std::map<int, EdgeType> overrides = {}, int max_deviation = 60,
               Vector2 up = UP) {
    TerrainEdgeRuns runs(outline, std::move(overrides), max_deviation);
    Passes p;
    p.top = runs.directional_runs(up, TOP);
    p.bottom = runs.directional_runs(-up, BOTTOM);
    p.side = runs.side_runs();
    return p;
}

TEST(TerrainRuns, DesignerSquareGivesOneRunPerSideAndAOnePointClosingRun) {
    Passes p = run_all(SQUARE);
    // The zero-length closing segment 4 is claimed by the top pass as a run of one point.
    EXPECT_EQ(p.top, (Runs{{{0, 0}, {64, 0}}, {{0, 0}}}));
    EXPECT_EQ(p.bottom, (Runs{{{64, 64}, {0, 64}}}));
    EXPECT_EQ(p.side, (Runs{{{64, 0}, {64, 64}}, {{0, 64}, {0, 0}}}));
}

TEST(TerrainRuns, PassesShareOneWorkingCopyOfTheTypes) {
    TerrainEdgeRuns runs(SQUARE, {}, 60);
    runs.directional_runs(UP, TOP);
    runs.directional_runs(DOWN, BOTTOM);
    EXPECT_EQ(runs.working_types(), (std::map<int, EdgeType>{{0, TOP}, {2, BOTTOM}, {4, TOP}}));
}

TEST(TerrainRuns, SearchReturnsTheClosingSegmentAndTheEndMark) {
    TerrainEdgeRuns runs(SQUARE, {}, 60);
    Points points;
    EXPECT_EQ(runs.get_connected_lines_directional(0, UP, TOP, points), 1);
    EXPECT_EQ(points, (Points{{0, 0}, {64, 0}}));
    points.clear();
    EXPECT_EQ(runs.get_connected_lines_directional(1, UP, TOP, points), TerrainEdgeRuns::END);
    EXPECT_EQ(points, (Points{{0, 0}}));
}

// A slope rising to the right at `degrees` has its normal that many degrees from up.
Points slope(double degrees) {
    double a = deg_to_rad(degrees);
    Vector2 top{100 * std::cos(a), -100 * std::sin(a)};
    return {{0, 0}, top, {top.x, 50}, {0, 50}};
}

TEST(TerrainRuns, SlopeAngleBoundIsInclusive) {
    struct Case {
        double slope;
        int max_deviation;
        bool top;
    } cases[] = {{60, 60, true}, {61, 60, false}, {59.9, 60, true}, {45, 45, true}, {46, 45, false}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slope << " degrees, bound " << c.max_deviation);
        Points outline = slope(c.slope);
        TerrainEdgeRuns runs(outline, {}, c.max_deviation);
        EXPECT_EQ(runs.check_line_angle(0, UP), c.top);
        Passes p = run_all(outline, {}, c.max_deviation);
        bool in_top = !p.top.empty() && p.top[0].size() == 2 && p.top[0][0] == outline[0] && p.top[0][1] == outline[1];
        bool in_side = false;
        for (const Points& r : p.side)
            for (size_t i = 0; i + 1 < r.size(); ++i) in_side |= r[i] == outline[0] && r[i + 1] == outline[1];
        EXPECT_EQ(in_top, c.top);
        EXPECT_EQ(in_side, !c.top);
    }
}

TEST(TerrainRuns, OverridesBeatTheAngle) {
    // Segment 0 faces up but is a side, 1 gets no band, 2 faces down but is a top.
    Passes p = run_all(SQUARE, {{0, SIDE}, {1, NONE}, {2, TOP}});
    EXPECT_EQ(p.top, (Runs{{{64, 64}, {0, 64}}, {{0, 0}}}));
    EXPECT_TRUE(p.bottom.empty());
    EXPECT_EQ(p.side, (Runs{{{0, 0}, {64, 0}}, {{0, 64}, {0, 0}}}));
}

TEST(TerrainRuns, TopRunAcrossVertexZero) {
    struct Case {
        const char* name;
        Points outline;
        Runs top;
    } cases[] = {
        // Designer outline: the part left of vertex 0 ends on the repeated vertex.
        {"closed", {{32, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}, {32, 0}}, {{{32, 0}, {64, 0}}, {{0, 0}, {32, 0}}}},
        // Without the repeat the last segment is claimed but gets no band.
        {"open", {{32, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}}, {{{32, 0}, {64, 0}}, {{0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_all(c.outline).top, c.top);
    }
}

TEST(TerrainRuns, SideRunStillOpenAtTheEndClosesOnVertexZero) {
    // An open triangle whose last segment (back to vertex 0) is a side.
    Points outline{{0, 0}, {64, 0}, {0, 64}};
    Passes p = run_all(outline, {{0, NONE}, {1, NONE}});
    EXPECT_EQ(p.side, (Runs{{{0, 64}, {0, 0}}}));
}

TEST(TerrainRuns, SidewaysUpDirection) {
    Passes p = run_all(SQUARE, {}, 60, {1, 0});
    EXPECT_EQ(p.top, (Runs{{{64, 0}, {64, 64}}, {{0, 0}}}));
    EXPECT_EQ(p.bottom, (Runs{{{0, 64}, {0, 0}}}));
}

}  // namespace
}  // namespace pello
