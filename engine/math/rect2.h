/*
 * Stores a rectangle as corner and size and derives the far corner whenever it is needed. The
 * tests and combining methods compare near and far corners, so they expect sizes that are not
 * negative; call abs() first on a rectangle that may have been built backwards. Methods that
 * change a rectangle return a new one and leave the original alone.
 */
#pragma once
// Axis-aligned rectangle: position is the top-left corner (y down), size is never negative
// once `abs()` has been applied.

#include <algorithm>
#include <ostream>

#include "engine/math/vector2.h"

namespace pello {

struct Rect2 {
    Vector2 position;
    Vector2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vector2 pos, Vector2 sz) : position(pos), size(sz) {}
    constexpr Rect2(real_t x, real_t y, real_t w, real_t h) : position(x, y), size(w, h) {}

    constexpr Vector2 end() const { return position + size; }
    constexpr Vector2 center() const { return position + size * 0.5; }
    constexpr real_t area() const { return size.x * size.y; }
    constexpr bool has_area() const { return size.x > 0 && size.y > 0; }
    constexpr bool operator==(const Rect2&) const = default;

    constexpr bool has_point(Vector2 p) const {
        // The left and top edges are inside, the right and bottom ones outside, so a point on the
        // border of two adjoining rectangles belongs to one of them: with x 0 and width 10, 0 is
        // in and 10 is out.
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
    // Touching edges do not count as an intersection unless `include_borders` is set.
    constexpr bool intersects(const Rect2& o, bool include_borders = false) const {
        if (include_borders) {
            return position.x <= o.position.x + o.size.x && o.position.x <= position.x + size.x &&
                   position.y <= o.position.y + o.size.y && o.position.y <= position.y + size.y;
        }
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    // Shared edges are allowed, so a rectangle encloses itself.
    constexpr bool encloses(const Rect2& o) const {
        return o.position.x >= position.x && o.position.y >= position.y &&
               o.position.x + o.size.x <= position.x + size.x && o.position.y + o.size.y <= position.y + size.y;
    }
    // An empty rectangle still counts through its position: merging with a default Rect2 stretches
    // the result to the origin.
    Rect2 merge(const Rect2& o) const {
        Vector2 lo{std::min(position.x, o.position.x), std::min(position.y, o.position.y)};
        Vector2 hi{std::max(end().x, o.end().x), std::max(end().y, o.end().y)};
        return {lo, hi - lo};
    }
    Rect2 intersection(const Rect2& o) const {
        Vector2 lo{std::max(position.x, o.position.x), std::max(position.y, o.position.y)};
        Vector2 hi{std::min(end().x, o.end().x), std::min(end().y, o.end().y)};
        // Rectangles that are apart give a default Rect2 at the origin. Touching ones pass this
        // test: spans 0..10 and 10..20 give position 10 and width 0, which has_area() tells apart
        // from a real overlap.
        if (hi.x < lo.x || hi.y < lo.y) return {};
        return {lo, hi - lo};
    }
    Rect2 expand(Vector2 p) const {
        Vector2 lo{std::min(position.x, p.x), std::min(position.y, p.y)};
        Vector2 hi{std::max(end().x, p.x), std::max(end().y, p.y)};
        return {lo, hi - lo};
    }
    // The size grows by twice `by` because both sides move: width 10 grown by 2 becomes 14. A
    // negative value shrinks and can push the size below zero.
    constexpr Rect2 grow(real_t by) const { return {position - Vector2{by, by}, size + Vector2{2 * by, 2 * by}}; }
    constexpr Rect2 grow_individual(real_t left, real_t top, real_t right, real_t bottom) const {
        return {position - Vector2{left, top}, size + Vector2{left + right, top + bottom}};
    }
    Rect2 abs() const {
        // A negative size means the corner lies on the far side: x 10 with width -4 becomes x 6
        // with width 4.
        return {Vector2{position.x + std::min(size.x, 0.0), position.y + std::min(size.y, 0.0)}, size.abs()};
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rect2& r) { return os << '[' << r.position << ", " << r.size << ']'; }

}  // namespace pello
