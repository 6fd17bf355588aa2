#pragma once
// A collision shape as the physics space sees it, independent of nodes and resources.
//
// Every convex kind is stored as a "core" point set plus a radius: a rectangle is four corners
// with radius 0, a circle one point with its radius, a capsule two points with its radius, a
// segment two points, a convex polygon its hull. The narrow phase then needs only one routine
// (rounded convex against rounded convex), and inflating a shape by the safe margin is just a
// larger radius. A concave polygon is a list of segments; each segment is a separate piece,
// so the broad phase can hold it piece by piece and a long terrain costs per nearby segment.

#include <vector>

#include "engine/math/rect2.h"
#include "engine/math/transform2d.h"
#include "engine/math/vector2.h"

namespace pello {

enum class ShapeKind { RECTANGLE, CIRCLE, CAPSULE, CONVEX_POLYGON, SEGMENT, CONCAVE_POLYGON };

// A view of one convex piece in the shape's local space.
struct ShapePiece {
    const Vector2* points = nullptr;
    int count = 0;
    real_t radius = 0;
};

class PhysicsShape {
public:
    PhysicsShape() = default;

    // Half-size along each axis, as a rectangle shape resource holds it.
    static PhysicsShape rectangle(Vector2 extents);
    static PhysicsShape circle(real_t radius);
    // Vertical capsule: `height` is the distance between the centres of its two caps.
    static PhysicsShape capsule(real_t radius, real_t height);
    // The convex hull of the points is used; fewer than three distinct points give a segment
    // or a point.
    static PhysicsShape convex_polygon(const std::vector<Vector2>& points);
    static PhysicsShape segment(Vector2 a, Vector2 b);
    // Pairs of points, each pair one segment; a trailing odd point is dropped.
    static PhysicsShape concave_polygon(const std::vector<Vector2>& segment_points);
    // The closed outline's edges as a concave shape (zero-length edges skipped).
    static PhysicsShape polyline_loop(const std::vector<Vector2>& outline);

    ShapeKind kind() const { return kind_; }
    int piece_count() const;
    ShapePiece piece(int index) const;
    // Bounds of one piece, radius included, in local space.
    Rect2 piece_bounds(int index) const;
    // Bounds of the whole shape in local space.
    Rect2 bounds() const;
    bool is_empty() const { return points_.empty(); }

    const std::vector<Vector2>& points() const { return points_; }
    real_t radius() const { return radius_; }

private:
    ShapeKind kind_ = ShapeKind::RECTANGLE;
    std::vector<Vector2> points_;  // core points, or segment end pairs for concave shapes
    real_t radius_ = 0;
};

}  // namespace pello
