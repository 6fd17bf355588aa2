#pragma once
// Polygon helpers used by physics, terrain and the level tools.

#include <vector>

#include "engine/math/vector2.h"

namespace pello::geometry {

// Signed area: positive for clockwise winding on screen (y down), negative for counter-clockwise.
inline real_t signed_area(const std::vector<Vector2>& points) {
    real_t sum = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5;
}

inline bool is_polygon_clockwise(const std::vector<Vector2>& points) { return signed_area(points) > 0; }

// Even-odd rule point-in-polygon test.
inline bool is_point_in_polygon(Vector2 p, const std::vector<Vector2>& points) {
    bool inside = false;
    for (size_t i = 0, n = points.size(), j = n - 1; i < n; j = i++) {
        const Vector2& a = points[i];
        const Vector2& b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

inline Vector2 closest_point_on_segment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    real_t len2 = ab.length_squared();
    if (len2 == 0) return a;
    real_t t = clamp((p - a).dot(ab) / len2, 0.0, 1.0);
    return a + ab * t;
}

// Intersection of segments [a, b] and [c, d]; returns false when parallel or apart.
inline bool segment_intersects_segment(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2* out = nullptr) {
    Vector2 r = b - a, s = d - c;
    real_t denom = r.cross(s);
    if (denom == 0) return false;
    real_t t = (c - a).cross(s) / denom;
    real_t u = (c - a).cross(r) / denom;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    if (out) *out = a + r * t;
    return true;
}

}  // namespace pello::geometry
