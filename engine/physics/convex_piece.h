#pragma once
// One convex piece of a shape placed in world space, ready for the narrow phase: its core
// points, its radius (shape radius plus any inflation) and the unit axes the separating-axis
// test needs. Small pieces live inline, so tests on boxes and segments never allocate.
//
// Layout: the few scalars first, then the points, then the axes with their extents, so a box
// (the usual body) sits in the first four cache lines; the heap arrays for pieces with many
// corners come last and are never touched for small ones. The inline arrays are written
// before they are read and copies take only the used entries.

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/math/rect2.h"
#include "engine/math/transform2d.h"
#include "engine/physics/physics_shape.h"

namespace pello {

class ConvexPiece {
public:
    ConvexPiece() = default;
    ConvexPiece(const ShapePiece& local, const Transform2D& xform, real_t inflate = 0) { set(local, xform, inflate); }
    ConvexPiece(const ConvexPiece& o) { *this = o; }
    ConvexPiece& operator=(const ConvexPiece& o);

    void set(const ShapePiece& local, const Transform2D& xform, real_t inflate = 0);
    // The same as `set(local, xform)` for a piece last set from the same `local` with a
    // transform of the same basis (the object only moved). An axis-aligned box then keeps
    // its axes, which are exact, and only its corners move.
    void move(const ShapePiece& local, const Transform2D& xform);

    // A unit axis of the piece and the piece's own extent along it, cached when it is placed.
    struct Axis {
        Vector2 n;
        real_t lo, hi;
    };

    const Vector2* points() const { return count_ <= INLINE ? inline_points_.data() : heap_points_.data(); }
    const Axis* axes() const { return count_ <= INLINE ? inline_axes_.data() : heap_axes_.data(); }
    int count() const { return count_; }
    int axis_count() const { return axis_count_; }
    // Four corners and only horizontal and vertical edges: the core is its own bounding box.
    bool is_axis_aligned_box() const { return box_; }
    real_t radius() const { return radius_; }
    void set_radius(real_t r) { radius_ = r; }
    // Bounds of the core grown by the radius.
    Rect2 bounds() const;
    // Smallest and largest coordinates of the core's points.
    Vector2 corner_lo() const { return corner_lo_; }
    Vector2 corner_hi() const { return corner_hi_; }
    // Extent of the core along a unit axis.
    void project(Vector2 axis, real_t& lo, real_t& hi) const {
        // Along a coordinate axis the dot products are the coordinates themselves (the other
        // term is a zero), so the cached corner range gives the same numbers.
        if (axis.y == 0 && count_ > 0) {
            if (axis.x == 1) {
                lo = corner_lo_.x;
                hi = corner_hi_.x;
                return;
            }
            if (axis.x == -1) {
                lo = -corner_hi_.x;
                hi = -corner_lo_.x;
                return;
            }
        } else if (axis.x == 0 && count_ > 0) {
            if (axis.y == 1) {
                lo = corner_lo_.y;
                hi = corner_hi_.y;
                return;
            }
            if (axis.y == -1) {
                lo = -corner_hi_.y;
                hi = -corner_lo_.y;
                return;
            }
        }
        const Vector2* p = points();
        lo = std::numeric_limits<real_t>::infinity();
        hi = -lo;
        for (int i = 0; i < count_; ++i) {
            real_t d = axis.dot(p[i]);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
    }
    // The core point furthest along `dir`.
    Vector2 support(Vector2 dir) const;

private:
    static constexpr int INLINE = 8;
    int count_ = 0;
    int axis_count_ = 0;
    bool box_ = false;
    real_t radius_ = 0;
    Vector2 corner_lo_;
    Vector2 corner_hi_;
    std::array<Vector2, INLINE> inline_points_;
    std::array<Axis, INLINE> inline_axes_;  // each axis beside its extent: one line for a box's two
    std::vector<Vector2> heap_points_;
    std::vector<Axis> heap_axes_;
};

}  // namespace pello
