// Band quads, joint wedges with trimming, texture placement, and the end caps.

#include <gtest/gtest.h>

#include <cmath>

#include "game/classes/solid/terrain/terrain_bands.h"
#include "game/classes/solid/terrain/terrain_cap.h"

namespace pello {
namespace {

using Points = std::vector<Vector2>;

void expect_near(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

void expect_points(const Points& got, const Points& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) expect_near(got[i], want[i], ("point " + std::to_string(i)).c_str());
}

// 16 px along a 45-degree bend of a 32 px thick band: the trimmed corner sits 16 tan(22.5)
// before the vertex.
const double CUT = 16 * std::tan(deg_to_rad(22.5));
const double S = 16 / std::sqrt(2.0);

TEST(TerrainBands, QuadReachesHalfATileOutAndIn) {
    auto q = TerrainBands::band_quad({0, 0}, {64, 0});
    expect_points({q.begin(), q.end()}, {{0, -16}, {64, -16}, {64, 16}, {0, 16}});
    auto r = TerrainBands::band_quad({0, 0}, {0, 64});  // a right-hand wall faces +x
    expect_points({r.begin(), r.end()}, {{16, 0}, {16, 64}, {-16, 64}, {-16, 0}});
}

TEST(TerrainBands, CollinearTopRunHasNoWedges) {
    auto records = TerrainBands::top_band({{0, 0}, {32, 0}, {64, 0}});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, BandPiece::QUAD);
    EXPECT_EQ(records[1].quad_index, 1);
    expect_points(records[0].vertices, {{0, -16}, {32, -16}, {32, 16}, {0, 16}});
}

TEST(TerrainBands, ConvexBendTrimsTheInnerSideAndWedgesTheOuter) {
    // A hilltop: flat, then down at 45 degrees.
    auto r = TerrainBands::top_band({{0, 0}, {64, 0}, {128, 64}});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, BandPiece::QUAD);
    EXPECT_EQ(r[1].kind, BandPiece::WEDGE);
    EXPECT_EQ(r[2].kind, BandPiece::QUAD);
    Vector2 y{64 - CUT, 16};
    expect_points(r[0].vertices, {{0, -16}, {64, -16}, y, {0, 16}});
    expect_points(r[2].vertices, {{64 + S, -S}, {128 + S, 64 - S}, {128 - S, 64 + S}, y});
    expect_points(r[1].vertices, {{64, -16}, {64 + S, -S}, y});
    EXPECT_EQ(r[1].clock, 1);
    // A wedge turning clockwise lays its tile from its end vertex.
    expect_near(r[1].texture_origin(), {64 + S, -S}, "origin");
}

TEST(TerrainBands, ConcaveBendTrimsTheOuterSideAndWedgesTheInner) {
    // A valley: flat, then up at 45 degrees.
    auto r = TerrainBands::top_band({{0, 0}, {64, 0}, {128, -64}});
    ASSERT_EQ(r.size(), 3u);
    Vector2 x{64 - CUT, -16};
    expect_points(r[0].vertices, {{0, -16}, x, {64, 16}, {0, 16}});
    expect_points(r[1].vertices, {{64, 16}, {64 + S, S}, x});
    expect_points(r[2].vertices, {x, {128 - S, -64 - S}, {128 + S, -64 + S}, {64 + S, S}});
    EXPECT_EQ(r[1].clock, -1);
    expect_near(r[1].texture_origin(), {64, 16}, "origin");
    // The trimmed quad keeps the segment's direction.
    expect_near(r[2].direction, Vector2(1, -1).normalized(), "direction");
}

TEST(TerrainBands, JointAtTheLocalOriginStillCounts) {
    // The valley above moved so that its outer sides cross exactly at (0, 0).
    auto r = TerrainBands::top_band({{CUT - 64, 16}, {CUT, 16}, {CUT + 64, -48}});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].kind, BandPiece::WEDGE);
    EXPECT_TRUE(r[0].vertices[1].is_zero_approx());
}

TEST(TerrainBands, TexturePlacementRunsAlongAndInward) {
    auto r = TerrainBands::top_band({{0, 0}, {64, 0}})[0];
    expect_points(r.uvs(), {{0, 0}, {64, 0}, {64, 32}, {0, 32}});
    auto wall = TerrainBands::plain_band({{64, 0}, {64, 64}})[0];
    expect_points(wall.uvs(), {{0, 0}, {64, 0}, {64, 32}, {0, 32}});
}

CapEntry top_cap(bool left) { return {left, TerrainBands::top_band({{0, 0}, {64, 0}})[0]}; }

TEST(TerrainCaps, SquareContinuesTheBandBeyondEachEnd) {
    auto l = TerrainCap::square(top_cap(true));
    expect_points({l.begin(), l.end()}, {{0, -16}, {-32, -16}, {-32, 16}, {0, 16}});
    auto r = TerrainCap::square(top_cap(false));
    expect_points({r.begin(), r.end()}, {{64, -16}, {96, -16}, {96, 16}, {64, 16}});
}

TEST(TerrainCaps, ShadeDependsOnCornersInside) {
    const Points around{{-100, -100}, {200, -100}, {200, 100}, {-100, 100}};
    const Points away{{500, 500}, {600, 500}, {600, 600}, {500, 600}};
    // The designer square's own left cap only touches the outline: no shade.
    const Points square{{0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}};
    struct Case {
        const char* name;
        Points outline;
        std::vector<TerrainTile> tiles;
    } cases[] = {
        {"all inside", around, {TerrainTile::TOP_CORNER_SHADE, TerrainTile::TOP_CORNER}},
        {"none inside", away, {TerrainTile::TOP_CORNER}},
        {"on the outline", square, {TerrainTile::TOP_CORNER}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = TerrainCap::pieces(top_cap(true), c.outline, Color(1, 1, 1, 1));
        std::vector<TerrainTile> tiles;
        for (const auto& p : pieces) tiles.push_back(p.tile);
        EXPECT_EQ(tiles, c.tiles);
        // The corner tile is always the whole square, its right column against the band.
        expect_points(pieces.back().uvs, {{32, 0}, {0, 0}, {0, 32}, {32, 32}});
    }
}

TEST(TerrainCaps, PartlyInsideSquareIsClippedByTheOutline) {
    // A step up right after the top run: the right cap sits against the higher ground.
    const Points step{{0, 0}, {64, 0}, {64, -100}, {200, -100}, {200, 100}, {0, 100}};
    CapEntry cap = top_cap(false);
    auto sq = TerrainCap::square(cap);
    // Only the corner on the wall counts as outside.
    EXPECT_EQ(TerrainCap::corners_inside(sq, step), 3);
    auto clipped = TerrainCap::cut_box(step, sq);
    ASSERT_EQ(clipped.size(), 4u);
    Points pts, uvs;
    for (const auto& c : clipped) {
        pts.push_back(c.point);
        uvs.push_back(c.uv);
    }
    // Segment 0 crosses the square's last edge half-way; segment 1 meets its first edge at
    // the corner.
    expect_points(pts, {{64, 16}, {64, 0}, {64, -16}, {96, -16}});
    expect_points(uvs, {{32, 32}, {32, 16}, {32, 0}, {0, 0}});
    auto pieces = TerrainCap::pieces(cap, step, Color(1, 1, 1, 1));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].tile, TerrainTile::TOP_CORNER_SHADE);
    expect_points(pieces[0].points, pts);
}

TEST(TerrainCaps, ClipWithTwoPointsDrawsNoShade) {
    // One outline edge crossing a single side of the square gives two points.
    const Points wedge{{-40, 0}, {10, 0}, {-40, 50}};
    CapEntry cap = top_cap(true);
    auto sq = TerrainCap::square(cap);
    ASSERT_GT(TerrainCap::corners_inside(sq, wedge), 0);
    ASSERT_LT(TerrainCap::corners_inside(sq, wedge), 4);
    EXPECT_NE(TerrainCap::cut_box(wedge, sq).size(), 4u);
    auto pieces = TerrainCap::pieces(cap, wedge, Color(1, 1, 1, 1));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].tile, TerrainTile::TOP_CORNER);
}

}  // namespace
}  // namespace pello
