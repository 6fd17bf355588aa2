/*
 * Builds, combines, inverts and takes apart 2D transforms. Points use the basis and the origin
 * while directions use the basis alone, and composition and inversion are built on those two
 * operations.
 */
#pragma once
// 2D affine transform: columns x and y are the basis, origin is the translation.
// Applying it maps local coordinates to the parent's: p' = x * p.x + y * p.y + origin.

#include <cmath>
#include <ostream>

#include "engine/math/rect2.h"
#include "engine/math/vector2.h"

namespace pello {

struct Transform2D {
    Vector2 x{1, 0};
    Vector2 y{0, 1};
    Vector2 origin;

    constexpr Transform2D() = default;
    constexpr Transform2D(Vector2 x_, Vector2 y_, Vector2 o) : x(x_), y(y_), origin(o) {}

    static Transform2D from_parts(Vector2 position, real_t rotation, Vector2 scale) {
        // Scale acts first, then rotation, then the move: a quarter turn with scale (2, 1) sends
        // local (1, 0) to (0, 2) plus `position`.
        real_t c = std::cos(rotation), s = std::sin(rotation);
        return {Vector2{c, s} * scale.x, Vector2{-s, c} * scale.y, position};
    }
    static constexpr Transform2D translation(Vector2 offset) { return {{1, 0}, {0, 1}, offset}; }

    constexpr Vector2 xform(Vector2 p) const { return x * p.x + y * p.y + origin; }
    // Applies only the basis (for directions and vectors).
    constexpr Vector2 basis_xform(Vector2 v) const { return x * v.x + y * v.y; }
    constexpr real_t determinant() const { return x.x * y.y - x.y * y.x; }

    Transform2D affine_inverse() const {
        real_t det = determinant();
        // A basis squashed flat has no inverse; the zero factor then makes the result map every
        // point to the origin instead of dividing by zero.
        real_t idet = det != 0 ? 1.0 / det : 0.0;
        Transform2D inv{{y.y * idet, -x.y * idet}, {-y.x * idet, x.x * idet}, {}};
        // Needs the inverse basis set above. With scale 2 and origin 10, the inverse is scale 0.5
        // and origin -5, so 12 goes back to 1.
        inv.origin = -inv.basis_xform(origin);
        return inv;
    }
    // Computes the inverse on each call; for many points, keep one affine_inverse() and use its
    // xform.
    Vector2 xform_inv(Vector2 p) const { return affine_inverse().xform(p); }

    // The right-hand transform applies first: (a * b).xform(p) equals a.xform(b.xform(p)).
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }
    constexpr bool operator==(const Transform2D&) const = default;

    real_t get_rotation() const { return std::atan2(x.y, x.x); }
    Vector2 get_scale() const {
        // A mirrored basis is reported as a negative y scale, whichever axis was flipped: scale
        // (-1, 1) without rotation reads back as (1, -1) with a half turn.
        real_t det_sign = determinant() < 0 ? -1.0 : 1.0;
        return {x.length(), det_sign * y.length()};
    }
    constexpr Vector2 get_origin() const { return origin; }

    // Bounding box of a transformed rectangle.
    Rect2 xform(const Rect2& r) const {
        Vector2 p0 = xform(r.position);
        // Starts from a real corner, since a default Rect2 would pull the origin into the box. All
        // four corners are needed because rotation can make any of them the extreme one.
        Rect2 out{p0, {}};
        out = out.expand(xform(r.position + Vector2{r.size.x, 0}));
        out = out.expand(xform(r.position + Vector2{0, r.size.y}));
        out = out.expand(xform(r.end()));
        return out;
    }
    bool is_equal_approx(const Transform2D& o) const {
        return x.is_equal_approx(o.x) && y.is_equal_approx(o.y) && origin.is_equal_approx(o.origin);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Transform2D& t) {
    return os << '[' << t.x << ", " << t.y << ", " << t.origin << ']';
}

}  // namespace pello
