#include "engine/physics/piece_pair.h"

namespace pello {

void PiecePair::set(const ConvexPiece& a, const ConvexPiece& b) {
    a_ = &a;
    b_ = &b;
    count_ = a.axis_count() + b.axis_count();
    Axis* out = inline_.data();
    if (count_ > INLINE) {
        heap_.resize(static_cast<size_t>(count_));
        out = heap_.data();
    }
    // Each piece's extent on its own axes was cached when it was placed; only the other
    // piece is projected.
    for (int i = 0; i < a.axis_count(); ++i) {
        Axis& ax = *out++;
        ax.axis = a.axes()[i].n;
        ax.a_lo = a.axes()[i].lo;
        ax.a_hi = a.axes()[i].hi;
        b.project(ax.axis, ax.b_lo, ax.b_hi);
    }
    for (int i = 0; i < b.axis_count(); ++i) {
        // An axis of B that is exactly one of A's (or its reverse: a box on level ground, a
        // strip's upright sides) would repeat that axis's projections with the signs turned,
        // so every test would find the same overlap there second and keep the first.
        const Vector2 n = b.axes()[i].n;
        bool repeat = false;
        if (a.is_axis_aligned_box()) {
            // Its axes are (+-1, 0) and (0, +-1) exactly.
            repeat = (n.x == 0 && (n.y == 1 || n.y == -1)) || (n.y == 0 && (n.x == 1 || n.x == -1));
        } else {
            for (int k = 0; k < a.axis_count() && !repeat; ++k) {
                const Vector2 m = a.axes()[k].n;
                repeat = (m.x == n.x && m.y == n.y) || (m.x == -n.x && m.y == -n.y);
            }
        }
        if (repeat) {
            --count_;
            continue;
        }
        Axis& ax = *out++;
        ax.axis = n;
        a.project(ax.axis, ax.a_lo, ax.a_hi);
        ax.b_lo = b.axes()[i].lo;
        ax.b_hi = b.axes()[i].hi;
    }
    known_ = 0;
    a_axes_ = a.axis_count();
    find_best();
}

bool PiecePair::replace_a(const ConvexPiece& a) {
    if (a.axis_count() != a_axes_) return false;
    for (int i = 0; i < a_axes_; ++i) {
        const Vector2 n = a.axes()[i].n, m = axis(i).axis;
        if (n.x != m.x || n.y != m.y) return false;
    }
    a_ = &a;
    Axis* out = count_ <= INLINE ? inline_.data() : heap_.data();
    for (int i = 0; i < a_axes_; ++i) {
        out[i].a_lo = a.axes()[i].lo;
        out[i].a_hi = a.axes()[i].hi;
    }
    for (int i = a_axes_; i < count_; ++i) a.project(out[i].axis, out[i].a_lo, out[i].a_hi);
    find_best();
    return true;
}

void PiecePair::find_best() {
    best_ = -1;
    real_t widest = 0;
    for (int i = 0; i < count_; ++i) {
        const Axis& ax = axis(i);
        real_t g = std::max(ax.b_lo - ax.a_hi, ax.a_lo - ax.b_hi);
        if (g > widest) {
            widest = g;
            best_ = i;
        }
    }
}

}  // namespace pello
