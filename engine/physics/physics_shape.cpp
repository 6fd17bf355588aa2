/*
 * Builds each kind of shape into core points plus a radius and hands it out again as convex
 * pieces. The factories tidy their input (signs, winding, odd or repeated points), so the piece
 * and bounds methods can read the stored points as they are. An empty shape has no pieces and
 * empty bounds.
 */
#include "engine/physics/physics_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/geometry.h"

namespace pello {

namespace {

// Andrew's monotone chain; returns the hull in screen-clockwise order (y down), which is the
// winding whose edge normals (d.y, -d.x) point outward.
std::vector<Vector2> convex_hull(std::vector<Vector2> pts) {
    // Sorting puts equal points side by side, which unique needs, and gives the chain its sweep
    // order.
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Vector2> hull(pts.size() * 2);
    size_t k = 0;
    auto turn = [](Vector2 o, Vector2 a, Vector2 b) { return (a - o).cross(b - o); };
    // A point goes when the turn at it is negative or zero, so collinear points go too: of (0, 0),
    // (1, 0), (2, 0) the middle one is popped.
    for (const Vector2& p : pts) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back starts at the last point but one; `lower` keeps it from popping the half
    // already built.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The way back ends on the first point again, hence k - 1.
    hull.resize(k - 1);
    if (hull.size() >= 3 && !geometry::is_polygon_clockwise(hull)) std::reverse(hull.begin(), hull.end());
    return hull;
}

}  // namespace

PhysicsShape PhysicsShape::rectangle(Vector2 extents) {
    PhysicsShape s;
    s.kind_ = ShapeKind::RECTANGLE;
    Vector2 e = extents.abs();
    s.points_ = {{-e.x, -e.y}, {e.x, -e.y}, {e.x, e.y}, {-e.x, e.y}};
    return s;
}

PhysicsShape PhysicsShape::circle(real_t radius) {
    PhysicsShape s;
    s.kind_ = ShapeKind::CIRCLE;
    s.points_ = {{0, 0}};
    s.radius_ = std::abs(radius);
    return s;
}

PhysicsShape PhysicsShape::capsule(real_t radius, real_t height) {
    PhysicsShape s;
    s.kind_ = ShapeKind::CAPSULE;
    real_t h = std::abs(height) * 0.5;
    s.points_ = {{0, -h}, {0, h}};
    s.radius_ = std::abs(radius);
    return s;
}

PhysicsShape PhysicsShape::convex_polygon(const std::vector<Vector2>& points) {
    PhysicsShape s;
    s.kind_ = ShapeKind::CONVEX_POLYGON;
    s.points_ = convex_hull(points);
    return s;
}

PhysicsShape PhysicsShape::segment(Vector2 a, Vector2 b) {
    PhysicsShape s;
    s.kind_ = ShapeKind::SEGMENT;
    s.points_ = {a, b};
    return s;
}

PhysicsShape PhysicsShape::concave_polygon(const std::vector<Vector2>& segment_points) {
    PhysicsShape s;
    s.kind_ = ShapeKind::CONCAVE_POLYGON;
    // Clearing the lowest bit rounds the count down to even: 5 points keep 4, which is two
    // segments.
    s.points_.assign(segment_points.begin(), segment_points.begin() + static_cast<long>(segment_points.size() & ~size_t{1}));
    return s;
}

PhysicsShape PhysicsShape::polyline_loop(const std::vector<Vector2>& outline) {
    std::vector<Vector2> pairs;
    for (size_t i = 0, n = outline.size(); i < n && n >= 2; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        // With two points the second edge would be the first one backwards, so it is left out.
        if (a == b || (n == 2 && i == 1)) continue;
        pairs.push_back(a);
        pairs.push_back(b);
    }
    return concave_polygon(pairs);
}

int PhysicsShape::piece_count() const {
    if (points_.empty()) return 0;
    return kind_ == ShapeKind::CONCAVE_POLYGON ? static_cast<int>(points_.size() / 2) : 1;
}

ShapePiece PhysicsShape::piece(int index) const {
    // The view points into points_, so it holds only while this shape lives unchanged; `index`
    // must be below piece_count().
    if (kind_ == ShapeKind::CONCAVE_POLYGON) return {points_.data() + 2 * index, 2, 0};
    return {points_.data(), static_cast<int>(points_.size()), radius_};
}

Rect2 PhysicsShape::piece_bounds(int index) const {
    ShapePiece p = piece(index);
    if (p.count == 0) return {};
    Rect2 r{p.points[0], {}};
    for (int i = 1; i < p.count; ++i) r = r.expand(p.points[i]);
    return r.grow(p.radius);
}

Rect2 PhysicsShape::bounds() const {
    if (points_.empty()) return {};
    Rect2 r{points_[0], {}};
    for (const Vector2& p : points_) r = r.expand(p);
    return r.grow(radius_);
}

}  // namespace pello
