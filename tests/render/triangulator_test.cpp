/*
 * Judges the triangulator by area: the triangles it returns are summed without regard to winding
 * and compared with the absolute signed area of the outline. One test does this for closed
 * outlines, another for the region between a rectangle and a hole. Input with too few points, no
 * area or crossing edges is checked only for an empty result or for whole index triples.
 */
#include "engine/render/triangulator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/geometry.h"

namespace pello {
namespace {

// Each triple adds half its absolute cross product: (0,0), (64,0), (64,64) gives 4096 / 2 = 2048.
// A gap lowers the sum and an overlap counts twice, so either shows up. An incomplete last triple
// is skipped, so the callers that care check the index count themselves.
real_t covered_area(const std::vector<Vector2>& points, const std::vector<uint32_t>& indices) {
    real_t sum = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = points[indices[i]], b = points[indices[i + 1]], c = points[indices[i + 2]];
        sum += std::abs((b - a).cross(c - a)) * 0.5;
    }
    return sum;
}

struct Shape {
    const char* name;
    std::vector<Vector2> points;
};

// The triangles of a simple outline cover exactly its area, whatever its winding or shape.
TEST(Triangulator, CoversTheOutlineArea) {
    const Shape shapes[] = {
        {"square clockwise", {{0, 0}, {64, 0}, {64, 64}, {0, 64}}},
        {"square counter-clockwise", {{0, 0}, {0, 64}, {64, 64}, {64, 0}}},
        {"concave L", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}},
        {"comb", {{0, 0}, {50, 0}, {50, 40}, {40, 40}, {40, 10}, {30, 10}, {30, 40}, {20, 40}, {20, 10},
                  {10, 10}, {10, 40}, {0, 40}}},
        {"collinear points", {{0, 0}, {32, 0}, {64, 0}, {64, 64}, {0, 64}}},
        {"designer outline with repeated closing point", {{0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}}},
    };
    for (const Shape& shape : shapes) {
        std::vector<uint32_t> indices = Triangulator::triangulate(shape.points);
        EXPECT_EQ(indices.size() % 3, 0u) << shape.name;
        EXPECT_NEAR(covered_area(shape.points, indices), std::abs(geometry::signed_area(shape.points)), 1e-9)
            << shape.name;
    }
}

TEST(Triangulator, DegenerateInputGivesNothingAndTerminates) {
    EXPECT_TRUE(Triangulator::triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(Triangulator::triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
    // A bow tie crosses itself; it must still come back with whole triangles.
    std::vector<uint32_t> bow = Triangulator::triangulate({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    // The two lobes wind opposite ways and the signed area cancels to 0, so there is no area to
    // compare with.
    EXPECT_EQ(bow.size() % 3, 0u);
}

// The inverted fill (a star-shaped hole in a screen cover) covers the rectangle minus the hole.
TEST(Triangulator, OutsideCoversRectangleMinusHole) {
    std::vector<Vector2> star;
    for (int i = 0; i < 16; ++i) {
        // Alternating radii give eight tips and eight notches, all well inside the outer
        // rectangle.
        real_t r = i % 2 ? 40 : 100;
        star.push_back(Vector2{320, 180} + Vector2::from_angle(i * TAU / 16) * r);
    }
    for (bool reversed : {false, true}) {
        std::vector<Vector2> hole = star;
        if (reversed) std::reverse(hole.begin(), hole.end());
        Rect2 outer{-640, -360, 1920, 1080};
        std::vector<uint32_t> indices;
        std::vector<Vector2> points = Triangulator::triangulate_outside(hole, outer, indices);
        EXPECT_NEAR(covered_area(points, indices), outer.area() - std::abs(geometry::signed_area(hole)), 1e-6)
            << (reversed ? "reversed" : "forward");
    }
}

}  // namespace
}  // namespace pello
