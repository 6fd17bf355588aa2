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

bool ConvexDecomposition::decompose(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces,
                                    std::string* error) {
    pieces.clear();
    std::vector<Vector2> pts = clean_outline(outline);
    std::string why = check_outline(pts);
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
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
                if (m + q.size() - 2 > MAX_PIECE_POINTS) continue;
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

}  // namespace pello
