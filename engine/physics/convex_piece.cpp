#include "engine/physics/convex_piece.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pello {

namespace {

// The same as `v.normalized()`. For a horizontal or vertical edge (every edge of an unrotated
// box) the length is the one non-zero coordinate, exactly what the square root of its square
// gives, so the root is skipped; the range keeps the square clear of overflow and underflow.
Vector2 unit(Vector2 v) {
    real_t ax = std::abs(v.x), ay = std::abs(v.y);
    if ((v.y == 0 && ax > 1e-150 && ax < 1e150) || (v.x == 0 && ay > 1e-150 && ay < 1e150)) {
        real_t l = v.y == 0 ? ax : ay;
        return {v.x / l, v.y / l};
    }
    return v.normalized();
}

}  // namespace

ConvexPiece& ConvexPiece::operator=(const ConvexPiece& o) {
    if (this == &o) return *this;
    count_ = o.count_;
    axis_count_ = o.axis_count_;
    box_ = o.box_;
    radius_ = o.radius_;
    corner_lo_ = o.corner_lo_;
    corner_hi_ = o.corner_hi_;
    if (count_ <= INLINE) {
        std::copy_n(o.inline_points_.data(), count_, inline_points_.data());
        std::copy_n(o.inline_axes_.data(), axis_count_, inline_axes_.data());
    } else {
        heap_points_ = o.heap_points_;
        heap_axes_ = o.heap_axes_;
    }
    return *this;
}

void ConvexPiece::set(const ShapePiece& local, const Transform2D& xform, real_t inflate) {
    count_ = local.count;
    radius_ = local.radius + inflate;
    // A scaled transform scales round shapes too; the larger axis scale keeps them solid.
    if (local.radius > 0) {
        Vector2 sc = xform.get_scale().abs();
        radius_ = local.radius * std::max(sc.x, sc.y) + inflate;
    }
    Vector2* pts;
    Axis* ax;
    if (count_ <= INLINE) {
        pts = inline_points_.data();
        ax = inline_axes_.data();
    } else {
        heap_points_.resize(static_cast<size_t>(count_));
        heap_axes_.resize(static_cast<size_t>(count_));
        pts = heap_points_.data();
        ax = heap_axes_.data();
    }
    for (int i = 0; i < count_; ++i) pts[i] = xform.xform(local.points[i]);
    corner_lo_ = corner_hi_ = count_ > 0 ? pts[0] : Vector2{};
    for (int i = 1; i < count_; ++i) {
        corner_lo_ = {std::min(corner_lo_.x, pts[i].x), std::min(corner_lo_.y, pts[i].y)};
        corner_hi_ = {std::max(corner_hi_.x, pts[i].x), std::max(corner_hi_.y, pts[i].y)};
    }
    axis_count_ = 0;
    if (count_ == 2) {
        // A segment needs its direction as well, or two collinear segments never separate.
        Vector2 d = (pts[1] - pts[0]).normalized();
        if (d != Vector2{}) {
            ax[axis_count_++].n = d.orthogonal();
            ax[axis_count_++].n = d;
        }
    } else if (count_ >= 3) {
        for (int i = 0; i < count_; ++i) {
            Vector2 d = unit(pts[(i + 1) % count_] - pts[i]);
            if (d == Vector2{}) continue;
            // Opposite edges (a box's) give the same axis; testing it twice buys nothing.
            bool parallel = false;
            for (int k = 0; k < axis_count_ && !parallel; ++k) parallel = std::abs(ax[k].n.cross(d.orthogonal())) < 1e-12;
            if (!parallel) ax[axis_count_++].n = d.orthogonal();
        }
    }
    for (int i = 0; i < axis_count_; ++i) project(ax[i].n, ax[i].lo, ax[i].hi);
    box_ = count_ == 4 && axis_count_ == 2;
    for (int i = 0; i < axis_count_ && box_; ++i) box_ = ax[i].n.x == 0 || ax[i].n.y == 0;
}

void ConvexPiece::move(const ShapePiece& local, const Transform2D& xform) {
    // A box's edges have one coordinate the same at both ends, so their directions are
    // (0, +-1) and (+-1, 0) wherever the box is, as long as the corners stay apart; what
    // `set` would find again is kept and only the points are placed anew.
    if (!box_ || local.count != 4 || count_ != 4 || radius_ != local.radius) {
        set(local, xform);
        return;
    }
    Vector2* pts = inline_points_.data();
    for (int i = 0; i < 4; ++i) pts[i] = xform.xform(local.points[i]);
    Vector2 lo = pts[0], hi = pts[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y)};
        hi = {std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y)};
    }
    if (!(lo.x < hi.x && lo.y < hi.y)) {
        set(local, xform);  // so far out that the corners merged
        return;
    }
    corner_lo_ = lo;
    corner_hi_ = hi;
    // Along its own axes a box reaches from one corner to the other (what `project` gives).
    for (int i = 0; i < axis_count_; ++i) {
        Axis& a = inline_axes_[i];
        const bool along_x = a.n.y == 0;
        const real_t from = along_x ? lo.x : lo.y, to = along_x ? hi.x : hi.y;
        const bool positive = along_x ? a.n.x > 0 : a.n.y > 0;
        a.lo = positive ? from : -to;
        a.hi = positive ? to : -from;
    }
}

Rect2 ConvexPiece::bounds() const {
    if (count_ == 0) return {};
    return Rect2{corner_lo_, corner_hi_ - corner_lo_}.grow(radius_);
}

Vector2 ConvexPiece::support(Vector2 dir) const {
    const Vector2* p = points();
    int best = 0;
    real_t best_d = dir.dot(p[0]);
    for (int i = 1; i < count_; ++i) {
        real_t d = dir.dot(p[i]);
        if (d > best_d) {
            best_d = d;
            best = i;
        }
    }
    return p[best];
}

}  // namespace pello
