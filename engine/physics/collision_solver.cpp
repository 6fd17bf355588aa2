#include "engine/physics/collision_solver.h"

#include <cmath>
#include <limits>

#include "engine/math/geometry.h"

namespace pello {

namespace {

constexpr real_t INF = std::numeric_limits<real_t>::infinity();

struct Sat {
    bool cores_overlap = true;
    real_t max_separation = -INF;  // largest gap on any axis (when apart)
    Vector2 separating_axis;       // oriented from B toward A
    int separating_index = -1;     // the pair's axis it lies on, -1 for none
    real_t min_overlap = INF;
    Vector2 overlap_axis;          // oriented from B toward A
    int overlap_index = -1;
};

void test_axis(Vector2 axis, int index, real_t alo, real_t ahi, real_t blo, real_t bhi, Sat& s) {
    real_t push_neg = ahi - blo;  // A leaves B by moving along -axis this far
    real_t push_pos = bhi - alo;  // or along +axis this far
    real_t ov = std::min(push_neg, push_pos);
    if (ov <= 0) {
        s.cores_overlap = false;
        if (-ov > s.max_separation) {
            s.max_separation = -ov;
            s.separating_axis = push_pos <= 0 ? axis : -axis;
            s.separating_index = index;
        }
    } else if (ov < s.min_overlap) {
        s.min_overlap = ov;
        s.overlap_axis = push_pos < push_neg ? axis : -axis;
        s.overlap_index = index;
    }
}

Sat run_sat(const PiecePair& p, Vector2 off, real_t stop_above) {
    Sat s;
    if (p.axis_count() == 0) {
        s.cores_overlap = false;  // two points: decided by distance alone
        return s;
    }
    for (int i = 0; i < p.axis_count(); ++i) {
        const PiecePair::Axis& ax = p.axis(i);
        real_t shift = ax.axis.dot(off);
        test_axis(ax.axis, i, ax.a_lo + shift, ax.a_hi + shift, ax.b_lo, ax.b_hi, s);
        if (s.max_separation >= stop_above) return s;
    }
    return s;
}

void edge(const ConvexPiece& p, int i, Vector2& e0, Vector2& e1) {
    const Vector2* pts = p.points();
    e0 = pts[i];
    e1 = p.count() >= 3 ? pts[(i + 1) % p.count()] : pts[p.count() - 1];
}

int edge_count(const ConvexPiece& p) { return p.count() >= 3 ? p.count() : (p.count() > 0 ? 1 : 0); }

// Range along `tangent` of the core points that lie furthest along `dir` (a face or a point).
// Along a coordinate axis, an unrotated box's reach and the coordinates of its face come
// straight from its corner range: the same sums the loop below would form.
bool box_support_range(const ConvexPiece& p, Vector2 off, Vector2 dir, Vector2 tangent, real_t& lo, real_t& hi,
                       real_t& depth) {
    auto unit_on = [](real_t along, real_t across) { return across == 0 && (along == 1 || along == -1); };
    if (!p.is_axis_aligned_box()) return false;
    const Vector2 clo = p.corner_lo() + off, chi = p.corner_hi() + off;
    // The face's extent along the tangent, which runs along the other coordinate axis.
    auto face = [&](real_t t, real_t flo, real_t fhi) {
        lo = t > 0 ? flo : -fhi;
        hi = t > 0 ? fhi : -flo;
    };
    if (unit_on(dir.y, dir.x) && unit_on(tangent.x, tangent.y)) {
        depth = dir.y > 0 ? chi.y : -clo.y;
        face(tangent.x, clo.x, chi.x);
        return true;
    }
    if (unit_on(dir.x, dir.y) && unit_on(tangent.y, tangent.x)) {
        depth = dir.x > 0 ? chi.x : -clo.x;
        face(tangent.y, clo.y, chi.y);
        return true;
    }
    return false;
}

void support_range(const ConvexPiece& p, Vector2 off, Vector2 dir, Vector2 tangent, real_t& lo, real_t& hi,
                   real_t& depth) {
    if (box_support_range(p, off, dir, tangent, lo, hi, depth)) return;
    const Vector2* pts = p.points();
    depth = -INF;
    for (int i = 0; i < p.count(); ++i) depth = std::max(depth, dir.dot(pts[i] + off));
    lo = INF;
    hi = -INF;
    for (int i = 0; i < p.count(); ++i) {
        Vector2 q = pts[i] + off;
        if (dir.dot(q) < depth - 1e-9) continue;
        lo = std::min(lo, tangent.dot(q));
        hi = std::max(hi, tangent.dot(q));
    }
}

// A's deepest point for overlapping cores: on A's face toward B, in the middle of the part
// that faces B's face, so two boxes resting on each other meet where they overlap rather
// than at a corner.
// B never moves, so its side is kept in the pair for the axis (and direction) it was asked on.
void b_support(const PiecePair& p, int index, Vector2 n, Vector2 t, real_t& lo, real_t& hi, real_t& depth) {
    bool flip = p.axis(index).axis != n;
    if (const PiecePair::Support* known = p.known_b_support(index, flip)) {
        lo = known->lo;
        hi = known->hi;
        depth = known->depth;
        return;
    }
    support_range(p.b(), {}, n, t, lo, hi, depth);
    p.keep_b_support(index, flip, {lo, hi, depth});
}

Vector2 deepest_point(const PiecePair& p, Vector2 off, int index, Vector2 n) {
    Vector2 t{-n.y, n.x};
    real_t alo, ahi, ad, blo, bhi, bd;
    support_range(p.a(), off, -n, t, alo, ahi, ad);
    b_support(p, index, n, t, blo, bhi, bd);
    real_t lo = std::max(alo, blo), hi = std::min(ahi, bhi);
    real_t mid = lo <= hi ? (lo + hi) * 0.5 : (alo + ahi) * 0.5;
    return t * mid - n * ad;
}

// Separated cores whose nearest features face each other across the best separating axis
// (a box over flat ground) are exactly that far apart; finds the two points without the
// vertex-against-edge search. False for corner-against-corner cases.
bool facing_points(const PiecePair& p, Vector2 off, const Sat& s, Vector2& pa, Vector2& pb) {
    Vector2 n = s.separating_axis;
    if (n == Vector2{}) return false;
    Vector2 t{-n.y, n.x};
    real_t alo, ahi, ad, blo, bhi, bd;
    support_range(p.a(), off, -n, t, alo, ahi, ad);
    b_support(p, s.separating_index, n, t, blo, bhi, bd);
    real_t lo = std::max(alo, blo), hi = std::min(ahi, bhi);
    if (lo > hi) return false;
    real_t mid = (lo + hi) * 0.5;
    pa = t * mid - n * ad;
    pb = t * mid + n * bd;
    return true;
}

}  // namespace

real_t CollisionSolver::closest_points(const ConvexPiece& a, Vector2 off, const ConvexPiece& b, Vector2& pa, Vector2& pb) {
    real_t best = INF;
    const Vector2* ap = a.points();
    const Vector2* bp = b.points();
    for (int i = 0; i < a.count(); ++i) {
        Vector2 v = ap[i] + off;
        for (int j = 0, n = edge_count(b); j < n; ++j) {
            Vector2 e0, e1;
            edge(b, j, e0, e1);
            Vector2 q = geometry::closest_point_on_segment(v, e0, e1);
            real_t d2 = v.distance_squared_to(q);
            if (d2 < best) {
                best = d2;
                pa = v;
                pb = q;
            }
        }
    }
    for (int j = 0; j < b.count(); ++j) {
        Vector2 v = bp[j];
        for (int i = 0, n = edge_count(a); i < n; ++i) {
            Vector2 e0, e1;
            edge(a, i, e0, e1);
            Vector2 q = geometry::closest_point_on_segment(v, e0 + off, e1 + off);
            real_t d2 = v.distance_squared_to(q);
            if (d2 < best) {
                best = d2;
                pa = q;
                pb = v;
            }
        }
    }
    return best;
}

bool CollisionSolver::overlap(const ConvexPiece& a, Vector2 off, const ConvexPiece& b) {
    if (a.is_axis_aligned_box() && b.is_axis_aligned_box() && a.radius() == 0 && b.radius() == 0) {
        // The separating axes are x and y, on which the projections are the coordinates
        // themselves: the same sums and comparisons as the general test, without projecting.
        Vector2 alo = a.corner_lo(), ahi = a.corner_hi(), blo = b.corner_lo(), bhi = b.corner_hi();
        alo += off;
        ahi += off;
        return ahi.x - blo.x > 0 && bhi.x - alo.x > 0 && ahi.y - blo.y > 0 && bhi.y - alo.y > 0;
    }
    PiecePair pair;
    pair.set(a, b);
    return overlap(pair, off);
}

bool CollisionSolver::overlap(const PiecePair& pair, Vector2 off) {
    const ConvexPiece& a = pair.a();
    const ConvexPiece& b = pair.b();
    if (a.count() == 0 || b.count() == 0) return false;
    real_t r = a.radius() + b.radius();
    Sat s = run_sat(pair, off, r);
    if (s.cores_overlap) return true;
    if (s.max_separation >= r || r <= 0) return false;
    Vector2 pa, pb;
    if (facing_points(pair, off, s, pa, pb)) return s.max_separation < r;
    return closest_points(a, off, b, pa, pb) < r * r;
}

bool CollisionSolver::contact(const ConvexPiece& a, Vector2 off, const ConvexPiece& b, Contact& out) {
    PiecePair pair;
    pair.set(a, b);
    return contact(pair, off, out);
}

bool CollisionSolver::contact(const PiecePair& pair, Vector2 off, Contact& out) {
    const ConvexPiece& a = pair.a();
    const ConvexPiece& b = pair.b();
    if (a.count() == 0 || b.count() == 0) return false;
    real_t ra = a.radius(), rb = b.radius(), r = ra + rb;
    Sat s = run_sat(pair, off, r);
    if (s.cores_overlap) {
        out.normal = s.overlap_axis;
        out.depth = s.min_overlap + r;
        out.point_a = deepest_point(pair, off, s.overlap_index, out.normal) - out.normal * ra;
        out.point_b = out.point_a + out.normal * out.depth;
        return true;
    }
    if (s.max_separation >= r || r <= 0) return false;
    Vector2 pa, pb;
    const bool facing = facing_points(pair, off, s, pa, pb);
    real_t d2 = facing ? s.max_separation * s.max_separation : closest_points(a, off, b, pa, pb);
    if (d2 >= r * r) return false;
    // The square root of a rounded square is the number itself again (in binary floating
    // point, short of underflow), so facing cores skip the root.
    real_t d = facing ? s.max_separation : std::sqrt(d2);
    // Cores that just touch have no direction between them; the best separating axis does.
    Vector2 n = d > 1e-12 ? (pa - pb) / d : s.separating_axis;
    if (n == Vector2{}) n = {0, -1};
    out.normal = n;
    out.depth = r - d;
    out.point_a = pa - n * ra;
    out.point_b = out.point_a + n * out.depth;
    return true;
}

bool CollisionSolver::swept_may_touch(const ConvexPiece& a, Vector2 off, Vector2 motion, const ConvexPiece& b) {
    if (a.count() == 0 || b.count() == 0) return false;
    real_t r = a.radius() + b.radius();
    auto separated = [&](Vector2 axis) {
        real_t alo, ahi, blo, bhi;
        a.project(axis, alo, ahi);
        b.project(axis, blo, bhi);
        real_t s = axis.dot(off), m = axis.dot(motion);
        alo += s + std::min(m, 0.0) - r;
        ahi += s + std::max(m, 0.0) + r;
        return ahi <= blo || bhi <= alo;
    };
    for (int i = 0; i < a.axis_count(); ++i)
        if (separated(a.axes()[i].n)) return false;
    for (int i = 0; i < b.axis_count(); ++i)
        if (separated(b.axes()[i].n)) return false;
    Vector2 md = motion.normalized();
    if (md != Vector2{}) {
        if (separated(md.orthogonal()) || separated(md)) return false;
    } else if (a.axis_count() == 0 && b.axis_count() == 0) {
        return overlap(a, off, b);
    }
    return true;
}

bool CollisionSolver::sweep(const ConvexPiece& a, Vector2 off, Vector2 motion, const ConvexPiece& b, real_t& t_enter,
                            real_t& t_exit) {
    PiecePair pair;
    pair.set(a, b);
    return sweep(pair, off, motion, t_enter, t_exit);
}

bool CollisionSolver::sweep(const PiecePair& pair, Vector2 off, Vector2 motion, real_t& t_enter, real_t& t_exit) {
    const ConvexPiece& a = pair.a();
    const ConvexPiece& b = pair.b();
    if (a.count() == 0 || b.count() == 0 || a.radius() > 0 || b.radius() > 0) return false;
    if (a.axis_count() == 0 || b.axis_count() == 0) return false;  // a bare point never overlaps
    t_enter = -INF;
    t_exit = INF;
    auto clip = [&](Vector2 axis, real_t alo, real_t ahi, real_t blo, real_t bhi) {
        real_t v = axis.dot(motion);
        if (v == 0) return ahi > blo && alo < bhi;
        // A's interval [alo, ahi] + v t overlaps [blo, bhi] for t in (t0, t1).
        real_t t0 = (blo - ahi) / v, t1 = (bhi - alo) / v;
        if (v < 0) std::swap(t0, t1);
        t_enter = std::max(t_enter, t0);
        t_exit = std::min(t_exit, t1);
        return t_enter < t_exit;
    };
    for (int i = 0; i < pair.axis_count(); ++i) {
        const PiecePair::Axis& ax = pair.axis(i);
        real_t shift = ax.axis.dot(off);
        if (!clip(ax.axis, ax.a_lo + shift, ax.a_hi + shift, ax.b_lo, ax.b_hi)) return false;
    }
    return true;
}

namespace {

// Entry of a ray into a circle; false when it starts inside or misses.
bool ray_circle(Vector2 from, Vector2 dir, Vector2 c, real_t r, real_t& t) {
    Vector2 f = from - c;
    real_t A = dir.dot(dir), B = 2 * f.dot(dir), C = f.dot(f) - r * r;
    if (C <= 0 || A == 0) return false;
    real_t disc = B * B - 4 * A * C;
    if (disc < 0) return false;
    real_t hit = (-B - std::sqrt(disc)) / (2 * A);
    if (hit < 0 || hit > 1) return false;
    t = hit;
    return true;
}

// Crossing of the ray with segment [p, q]; `t` along the ray.
bool ray_segment(Vector2 from, Vector2 dir, Vector2 p, Vector2 q, real_t& t) {
    Vector2 s = q - p;
    real_t denom = dir.cross(s);
    if (denom == 0) return false;
    real_t tt = (p - from).cross(s) / denom;
    real_t u = (p - from).cross(dir) / denom;
    if (tt < 0 || tt > 1 || u < 0 || u > 1) return false;
    t = tt;
    return true;
}

}  // namespace

bool CollisionSolver::contains_point(const ConvexPiece& p, Vector2 point) {
    if (p.count() == 0) return false;
    const Vector2* pts = p.points();
    if (p.count() >= 3) {
        bool inside = true;
        real_t sgn = 0;
        for (int i = 0; i < p.count() && inside; ++i) {
            real_t c = (pts[(i + 1) % p.count()] - pts[i]).cross(point - pts[i]);
            if (c == 0) continue;
            if (sgn == 0) sgn = c > 0 ? 1 : -1;
            else if ((c > 0 ? 1 : -1) != sgn) inside = false;
        }
        if (inside) return true;
    }
    if (p.radius() <= 0) return false;
    real_t best = INF;
    for (int i = 0, n = edge_count(p); i < n; ++i) {
        Vector2 e0, e1;
        edge(p, i, e0, e1);
        best = std::min(best, point.distance_squared_to(geometry::closest_point_on_segment(point, e0, e1)));
    }
    return best < p.radius() * p.radius();
}

bool CollisionSolver::ray(const ConvexPiece& p, Vector2 from, Vector2 to, real_t& t_out, Vector2& normal) {
    if (p.count() == 0 || contains_point(p, from)) return false;
    Vector2 dir = to - from;
    const Vector2* pts = p.points();
    real_t best = INF;
    Vector2 best_n;
    real_t r = p.radius();
    if (r <= 0) {
        if (p.count() < 2) return false;
        // Polygon edges, or the one segment; the normal faces the ray's origin.
        for (int i = 0, n = edge_count(p); i < n; ++i) {
            Vector2 e0, e1;
            edge(p, i, e0, e1);
            real_t t;
            if (ray_segment(from, dir, e0, e1, t) && t < best) {
                best = t;
                Vector2 n = (e1 - e0).normalized().orthogonal();
                best_n = n.dot(dir) > 0 ? -n : n;
            }
        }
    } else {
        for (int i = 0; i < p.count(); ++i) {
            real_t t;
            if (ray_circle(from, dir, pts[i], r, t) && t < best) {
                best = t;
                best_n = (from + dir * t - pts[i]).normalized();
            }
        }
        for (int i = 0, n = edge_count(p); i < n; ++i) {
            Vector2 e0, e1;
            edge(p, i, e0, e1);
            Vector2 en = (e1 - e0).normalized().orthogonal();
            if (en == Vector2{}) continue;
            for (real_t side : {1.0, -1.0}) {
                Vector2 o = en * (r * side);
                real_t t;
                if (ray_segment(from, dir, e0 + o, e1 + o, t) && t < best) {
                    best = t;
                    best_n = en * side;
                }
            }
        }
    }
    if (best == INF) return false;
    t_out = best;
    normal = best_n;
    return true;
}

}  // namespace pello
