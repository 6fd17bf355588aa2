/*
 * Checks the engine's 2D transforms, colour parsing, polygon geometry and scalar helpers with
 * small hand-worked figures, each test standing alone.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/transform2d.h"

using namespace pello;

TEST(Transform2D, InverseUndoesRotationScaleAndTranslation) {
    Transform2D t = Transform2D::from_parts({10, -4}, 0.7, {2, 3});
    Vector2 p{5, 7};
    // The scale is uneven, so a plain transpose of the rotation would not undo it.
    EXPECT_TRUE(t.affine_inverse().xform(t.xform(p)).is_equal_approx(p));
    EXPECT_NEAR(t.get_rotation(), 0.7, 1e-12);
    EXPECT_TRUE(t.get_scale().is_equal_approx({2, 3}));
}

TEST(Transform2D, ComposesParentThenChild) {
    Transform2D parent = Transform2D::from_parts({100, 0}, PI / 2, {1, 1});
    Transform2D child = Transform2D::translation({10, 0});
    // The child's offset turns with the parent: +x becomes +y on screen.
    EXPECT_TRUE((parent * child).origin.is_equal_approx({100, 10}));
}

TEST(Color, ParsesAndPrintsHtml) {
    auto c = Color::from_html("#f9e8e8");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->to_html(false), "f9e8e8");
    // Each short digit is doubled, and a missing alpha becomes ff.
    EXPECT_EQ(Color::from_html("fff")->to_html(), "ffffffff");
    // Five digits fail on length; zzzzzz has a valid length but no hex digits.
    EXPECT_FALSE(Color::from_html("12345").has_value());
    EXPECT_FALSE(Color::from_html("zzzzzz").has_value());
}

TEST(Geometry, WindingAndContainment) {
    std::vector<Vector2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Clockwise is meant as seen with y down, and such a winding has positive area.
    EXPECT_TRUE(geometry::is_polygon_clockwise(square));
    EXPECT_DOUBLE_EQ(geometry::signed_area(square), 100);
    EXPECT_TRUE(geometry::is_point_in_polygon({5, 5}, square));
    EXPECT_FALSE(geometry::is_point_in_polygon({15, 5}, square));
}

TEST(MathFuncs, WrapsAndMoves) {
    EXPECT_DOUBLE_EQ(fposmod(-1, 5), 4);
    // The result takes the divisor's sign, where C++'s own % would give -1.
    EXPECT_EQ(posmod(-7, 3), 2);
    EXPECT_DOUBLE_EQ(move_toward(0, 10, 3), 3);
    // A step past the target stops on it: 9 + 3 gives 10.
    EXPECT_DOUBLE_EQ(move_toward(9, 10, 3), 10);
    EXPECT_NEAR(db_to_linear(linear_to_db(0.25)), 0.25, 1e-12);
}
