#pragma once
// Two convex pieces seen along every separating axis either of them has: the axes, and how
// far each piece's core reaches along each of them.
//
// A motion test collides the same body piece with the same solid piece over and over, only
// at different offsets (recovery passes, cast, rest contact). The solid does not move and the
// body piece only shifts, so these extents are worked out once per pair and a test at an
// offset just adds the offset's share to A's side. The narrow phase reads the pair instead of
// projecting the points again; the answers are the same numbers either way.
//
// The pair also keeps the axis that separates the pieces most widely with A undisplaced, so
// a pair that is clearly apart (a neighbouring terrain piece whose box overlaps the body's
// but whose surface is elsewhere) is told apart at any offset from one projection.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/convex_piece.h"

namespace pello {

class PiecePair {
public:
    struct Axis {
        Vector2 axis;  // unit
        real_t a_lo, a_hi;  // A's core along the axis, A undisplaced
        real_t b_lo, b_hi;  // B's core along the axis
    };

    // Both pieces must outlive the pair and keep their points; A may change its radius.
    void set(const ConvexPiece& a, const ConvexPiece& b);
    // Takes `a` in place of A: the same piece placed elsewhere, with the same axes (a box
    // that only moved). Only A's extents are worked out again; B's side, its supports
    // included, is kept, so the pair is what `set(a, b)` gives. False, changing nothing,
    // when the axes differ.
    bool replace_a(const ConvexPiece& a);

    const ConvexPiece& a() const { return *a_; }
    const ConvexPiece& b() const { return *b_; }
    // A's axes first, then B's that are not exactly one of A's (or its reverse), in the
    // pieces' own order.
    int axis_count() const { return count_; }
    const Axis& axis(int i) const {
        return count_ <= INLINE ? inline_[static_cast<size_t>(i)] : heap_[static_cast<size_t>(i)];
    }

    // B's support along an axis of the pair (or its reverse) for the narrow phase: the range
    // of its furthest points across the axis and how far they reach. B does not move, so it
    // is worked out once per axis and direction.
    struct Support {
        real_t lo, hi, depth;
    };
    const Support* known_b_support(int axis, bool flip) const {
        int bit = 2 * axis + (flip ? 1 : 0);
        return bit < 32 && (known_ >> bit & 1u) ? &support_[static_cast<size_t>(bit)] : nullptr;
    }
    void keep_b_support(int axis, bool flip, const Support& s) const {
        int bit = 2 * axis + (flip ? 1 : 0);
        if (bit >= 32) return;
        support_[static_cast<size_t>(bit)] = s;
        known_ |= 1u << bit;
    }

    // True when A displaced by `offset` is certainly further from B than their radii along
    // the kept axis, so every narrow-phase test of the pair would find no contact.
    bool apart(Vector2 offset) const { return best_ >= 0 && gap(offset) > reach(); }
    // The same for every displacement from `offset` to `offset + motion`: A stays on one side
    // of B along the kept axis all the way (each side's gap is linear in the displacement, so
    // its ends decide; passing through B shows as a change of side).
    bool apart_swept(Vector2 offset, Vector2 motion) const {
        if (best_ < 0) return false;
        const Axis& ax = axis(best_);
        real_t s0 = ax.axis.dot(offset), s1 = ax.axis.dot(offset + motion), r = reach();
        return std::min(ax.b_lo - (ax.a_hi + s0), ax.b_lo - (ax.a_hi + s1)) > r ||
               std::min((ax.a_lo + s0) - ax.b_hi, (ax.a_lo + s1) - ax.b_hi) > r;
    }

private:
    static constexpr int INLINE = 16;  // two pieces of at most 8 corners each

    // Rounding in the projections is far below this; it keeps `apart` on the safe side.
    static constexpr real_t SLACK = 1e-9;

    real_t gap(Vector2 offset) const {
        const Axis& ax = axis(best_);
        real_t s = ax.axis.dot(offset);
        return std::max(ax.b_lo - (ax.a_hi + s), (ax.a_lo + s) - ax.b_hi);
    }
    real_t reach() const { return a_->radius() + b_->radius() + SLACK; }

    void find_best();

    int best_ = -1;  // the most separating axis, -1 when the cores overlap undisplaced
    int a_axes_ = 0;  // the first this many axes are A's
    mutable uint32_t known_ = 0;  // bit 2 * axis + flip: support_ holds B's support
    mutable std::array<Support, 32> support_;
    const ConvexPiece* a_ = nullptr;
    const ConvexPiece* b_ = nullptr;
    int count_ = 0;
    std::array<Axis, INLINE> inline_;  // written before it is read, so left uninitialised
    std::vector<Axis> heap_;
};

}  // namespace pello
