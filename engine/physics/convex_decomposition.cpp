#include "engine/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/geometry.h"

namespace pello {

namespace {

real_t turn(Vector2 a, Vector2 b, Vector2 c) { return (b - a).cross(c - b); }

// Tolerance for "on a line", relative to the lengths involved so it works at any scale.
bool nearly_collinear(Vector2 a, Vector2 b, Vector2 c) {
    real_t scale = (b - a).length() * (c - b).length();
    return std::abs(turn(a, b, c)) <= 1e-9 * std::max(scale, 1e-12);
}

bool segments_cross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto orient = [](Vector2 p, Vector2 q, Vector2 r) {
        real_t v = (q - p).cross(r - p);
        return v > 0 ? 1 : (v < 0 ? -1 : 0);
    };
    auto on_segment = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && on_segment(a, b, c)) return true;
    if (o2 == 0 && on_segment(a, b, d)) return true;
    if (o3 == 0 && on_segment(c, d, a)) return true;
    if (o4 == 0 && on_segment(c, d, b)) return true;
    return false;
}

// An open chain (left to right) without the inner points that lie straight between their
// neighbours.
std::vector<Vector2> clean_chain(const std::vector<Vector2>& chain) {
    std::vector<Vector2> out;
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i > 0 && i + 1 < chain.size() && nearly_collinear(out.back(), chain[i], chain[i + 1]) &&
            (chain[i] - out.back()).dot(chain[i + 1] - chain[i]) > 0)
            continue;
        out.push_back(chain[i]);
    }
    return out;
}

// Counter-clockwise in math terms means a positive turn at convex corners with our `turn`.
bool point_in_triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    real_t d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

bool is_convex_loop(const std::vector<int>& loop, const std::vector<Vector2>& pts) {
    size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        if (turn(pts[loop[i]], pts[loop[(i + 1) % n]], pts[loop[(i + 2) % n]]) < 0) return false;
    }
    return true;
}

}  // namespace

std::vector<Vector2> ConvexDecomposition::clean_outline(const std::vector<Vector2>& outline) {
    std::vector<Vector2> pts;
    for (const Vector2& p : outline)
        if (pts.empty() || pts.back() != p) pts.push_back(p);
    while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            const Vector2& a = pts[(i + n - 1) % n];
            const Vector2& b = pts[i];
            const Vector2& c = pts[(i + 1) % n];
            // Only a straight continuation is dropped; a spike that folds back is kept so
            // that the crossing check sees it.
            if (nearly_collinear(a, b, c) && (b - a).dot(c - b) > 0) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                --i;
            }
        }
    }
    return pts;
}

std::string ConvexDecomposition::check_outline(const std::vector<Vector2>& pts) {
    size_t n = pts.size();
    if (n < 3) return "fewer than 3 distinct points";
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            Vector2 c = pts[j], d = pts[(j + 1) % n];
            if (adjacent) {
                // Neighbours share one point; they must not fold back over each other.
                Vector2 shared = j == i + 1 ? b : a;
                Vector2 p = j == i + 1 ? a : b;
                Vector2 q = j == i + 1 ? d : c;
                if (nearly_collinear(p, shared, q) && (shared - p).dot(q - shared) < 0) return "edges fold back";
                continue;
            }
            if (segments_cross(a, b, c, d)) return "edges cross";
        }
    }
    if (std::abs(geometry::signed_area(pts)) <= 1e-9) return "zero area";
    return {};
}

namespace {

// One vertical strip piece: its top and bottom chains from left to right (y down, so the top
// has the smaller y). A strip between two neighbouring vertex columns has two points in each.
struct Strip {
    std::vector<Vector2> top;
    std::vector<Vector2> bottom;
};

// y of the non-vertical edge a-b at x; an end's own x gives that end exactly, so strips that
// meet at a vertex share the same point.
real_t edge_y(Vector2 a, Vector2 b, real_t x) {
    if (x == a.x) return a.y;
    if (x == b.x) return b.y;
    return a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
}

// The strip's outline, screen-clockwise (top left to right, then the bottom back), without
// repeated or straight-through points.
std::vector<Vector2> strip_outline(const Strip& s) {
    std::vector<Vector2> loop = s.top;
    for (auto it = s.bottom.rbegin(); it != s.bottom.rend(); ++it) loop.push_back(*it);
    return ConvexDecomposition::clean_outline(loop);
}

bool is_convex(const std::vector<Vector2>& loop) {
    for (size_t i = 0, n = loop.size(); i < n; ++i)
        if (turn(loop[i], loop[(i + 1) % n], loop[(i + 2) % n]) < 0) return false;
    return true;
}

// Vertical strips (see the header). False when a cut would leave a corner in the middle of
// an upward-facing edge, a floor: a walker crossing it would meet the next piece's corner, so
// such outlines keep the fan, whose cuts all end at corners of the outline.
bool strip_pieces(const std::vector<Vector2>& pts, std::vector<std::vector<Vector2>>& pieces) {
    pieces.clear();
    const size_t n = pts.size();

    // Cut the solid along the vertical lines through its corners. Between two neighbouring
    // columns no edge ends or crosses another, so the edges spanning the column, sorted by
    // height, alternate between entering and leaving the solid: each pair bounds one strip.
    std::vector<real_t> xs;
    for (const Vector2& p : pts) xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    std::vector<Strip> open;  // strips of the previous column, still growing to the right
    std::vector<Strip> next;
    auto flush = [&](const Strip& s) {
        std::vector<Vector2> loop = strip_outline(s);
        if (loop.size() >= 3) pieces.push_back(std::move(loop));
    };
    for (size_t c = 0; c + 1 < xs.size(); ++c) {
        const real_t x0 = xs[c], x1 = xs[c + 1], mid = (x0 + x1) * 0.5;
        struct Span {
            real_t at_mid;
            Vector2 a, b;
        };
        std::vector<Span> spans;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % n];
            if (a.x == b.x || std::min(a.x, b.x) > x0 || std::max(a.x, b.x) < x1) continue;
            spans.push_back({edge_y(a, b, mid), a, b});
        }
        std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.at_mid < r.at_mid; });
        next.clear();
        std::vector<char> cut_floor;  // the strip's top-left corner lies inside a floor edge
        for (size_t k = 0; k + 1 < spans.size(); k += 2) {
            const Span& t = spans[k];
            const Span& b = spans[k + 1];
            next.push_back({{{x0, edge_y(t.a, t.b, x0)}, {x1, edge_y(t.a, t.b, x1)}},
                            {{x0, edge_y(b.a, b.b, x0)}, {x1, edge_y(b.a, b.b, x1)}}});
            cut_floor.push_back(t.a.x != x0 && t.b.x != x0);
        }
        // Widen a strip of the previous column by the one that continues it (the same side
        // between them) while the union stays convex and small; else the old one is done.
        std::vector<char> used(open.size(), 0);
        for (size_t si = 0; si < next.size(); ++si) {
            Strip& s = next[si];
            bool joined_left = false;
            for (size_t k = 0; k < open.size(); ++k) {
                Strip& o = open[k];
                if (used[k] || o.top.back() != s.top.front() || o.bottom.back() != s.bottom.front()) continue;
                Strip joined = o;
                joined.top.push_back(s.top.back());
                joined.bottom.push_back(s.bottom.back());
                std::vector<Vector2> loop = strip_outline(joined);
                if (loop.size() > ConvexDecomposition::MAX_PIECE_POINTS || !is_convex(loop)) continue;
                // Keep the chains free of points the outline no longer needs.
                joined.top = clean_chain(joined.top);
                joined.bottom = clean_chain(joined.bottom);
                s = std::move(joined);
                used[k] = 1;
                joined_left = true;
                break;
            }
            if (cut_floor[si] && !joined_left) return false;
        }
        for (size_t k = 0; k < open.size(); ++k)
            if (!used[k]) flush(open[k]);
        open.swap(next);
    }
    for (const Strip& s : open) flush(s);
    return !pieces.empty();
}

// Ear clipping, then neighbours merged across shared diagonals while the union stays convex
// (Hertel and Mehlhorn): at most four times the minimum number of pieces, and every cut runs
// between two corners of the outline. `pts` is clean and usable.
bool fan_pieces(std::vector<Vector2> pts, std::vector<std::vector<Vector2>>& pieces, std::string* error) {
    pieces.clear();
    // Ear clipping wants positive turns at convex corners (clockwise on screen, y down).
    if (!geometry::is_polygon_clockwise(pts)) std::reverse(pts.begin(), pts.end());
    size_t n = pts.size();

    std::vector<std::vector<int>> polys;
    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(i);
    size_t guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m; ++i) {
            int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (turn(a, b, c) <= 0) continue;
            bool blocked = false;
            for (size_t k = 0; k < m && !blocked; ++k) {
                int ik = ring[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                Vector2 p = pts[ik];
                if (p == a || p == b || p == c) continue;
                blocked = point_in_triangle(p, a, b, c);
            }
            if (blocked) continue;
            polys.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    if (ring.size() == 3) polys.push_back(ring);
    if (ring.size() != 3 || polys.empty()) {
        if (error) *error = "could not be split into triangles";
        return false;
    }

    // Merge across shared diagonals while the union stays convex.
    bool merged = true;
    while (merged) {
        merged = false;
        std::map<std::pair<int, int>, size_t> edge_owner;
        for (size_t p = 0; p < polys.size(); ++p)
            for (size_t i = 0, m = polys[p].size(); i < m; ++i)
                edge_owner[{polys[p][i], polys[p][(i + 1) % m]}] = p;
        for (size_t p = 0; p < polys.size() && !merged; ++p) {
            for (size_t i = 0, m = polys[p].size(); i < m && !merged; ++i) {
                int u = polys[p][i], v = polys[p][(i + 1) % m];
                auto it = edge_owner.find({v, u});
                if (it == edge_owner.end() || it->second == p) continue;
                const std::vector<int>& q = polys[it->second];
                if (m + q.size() - 2 > ConvexDecomposition::MAX_PIECE_POINTS) continue;
                // Union: p's loop from v round to u, then q's loop from u round to v.
                std::vector<int> loop;
                for (size_t k = 0; k < m; ++k) loop.push_back(polys[p][(i + 1 + k) % m]);
                size_t qm = q.size(), qs = 0;
                while (q[qs] != u) ++qs;
                for (size_t k = 1; k + 1 < qm; ++k) loop.push_back(q[(qs + k) % qm]);
                if (!is_convex_loop(loop, pts)) continue;
                size_t other = it->second;
                polys[p] = loop;
                polys.erase(polys.begin() + static_cast<long>(other));
                merged = true;
            }
        }
    }

    for (const auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int idx : poly) piece.push_back(pts[idx]);
        pieces.push_back(std::move(piece));
    }
    return true;
}

}  // namespace

bool ConvexDecomposition::decompose(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces,
                                    std::string* error) {
    pieces.clear();
    std::vector<Vector2> pts = clean_outline(outline);
    std::string why = check_outline(pts);
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
    if (strip_pieces(pts, pieces)) return true;
    return fan_pieces(std::move(pts), pieces, error);
}

}  // namespace pello
