#include "engine/render/triangulator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/geometry.h"

namespace pello {

namespace {

// Twice the signed area of triangle abc; the sign follows the polygon's winding test.
real_t corner(Vector2 a, Vector2 b, Vector2 c) { return (b - a).cross(c - b); }

bool inside_triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, real_t winding) {
    // On an edge counts as inside, so a reflex vertex touching the ear blocks it.
    real_t d1 = (b - a).cross(p - a) * winding;
    real_t d2 = (c - b).cross(p - b) * winding;
    real_t d3 = (a - c).cross(p - c) * winding;
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

std::vector<uint32_t> Triangulator::triangulate(const std::vector<Vector2>& points) {
    std::vector<uint32_t> out;
    const size_t n = points.size();
    if (n < 3) return out;
    real_t area = geometry::signed_area(points);
    if (area == 0) return out;
    const real_t winding = area > 0 ? 1.0 : -1.0;

    std::vector<uint32_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = uint32_t(i);
    out.reserve((n - 2) * 3);

    size_t i = 0, since_last_ear = 0;
    while (ring.size() > 3) {
        size_t m = ring.size();
        uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        Vector2 a = points[ia], b = points[ib], c = points[ic];
        real_t turn = corner(a, b, c) * winding;
        bool ear = false;
        if (turn == 0) {
            // A straight or doubled-back point adds no area: drop it.
            ring.erase(ring.begin() + long(i % m));
            since_last_ear = 0;
            continue;
        }
        if (turn > 0) {
            ear = true;
            for (size_t k = 0; k < m && ear; ++k) {
                uint32_t ip = ring[k];
                if (ip == ia || ip == ib || ip == ic) continue;
                Vector2 p = points[ip];
                if (p == a || p == b || p == c) continue;  // bridge duplicates
                if (inside_triangle(p, a, b, c, winding)) ear = false;
            }
        }
        if (ear || since_last_ear >= m) {
            out.push_back(ia);
            out.push_back(ib);
            out.push_back(ic);
            ring.erase(ring.begin() + long(i % m));
            since_last_ear = 0;
            if (i >= ring.size()) i = 0;
        } else {
            i = (i + 1) % m;
            ++since_last_ear;
        }
    }
    if (corner(points[ring[0]], points[ring[1]], points[ring[2]]) != 0) {
        out.push_back(ring[0]);
        out.push_back(ring[1]);
        out.push_back(ring[2]);
    }
    return out;
}

std::vector<Vector2> Triangulator::triangulate_outside(const std::vector<Vector2>& hole, const Rect2& outer,
                                                       std::vector<uint32_t>& indices) {
    indices.clear();
    Vector2 tl = outer.position, br = outer.end();
    std::vector<Vector2> joined;
    if (hole.size() < 3 || geometry::signed_area(hole) == 0) {
        joined = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
        indices = {0, 1, 2, 0, 2, 3};
        return joined;
    }
    // The rightmost outline point sees the right edge along a horizontal line that crosses
    // nothing else of the outline, which makes it a safe bridge.
    size_t right = 0;
    for (size_t k = 1; k < hole.size(); ++k)
        if (hole[k].x > hole[right].x || (hole[k].x == hole[right].x && hole[k].y < hole[right].y)) right = k;
    Vector2 h = hole[right];
    Vector2 bridge{br.x, std::clamp(h.y, tl.y, br.y)};

    // The rectangle runs clockwise on screen; the hole must run the other way.
    bool hole_clockwise = geometry::signed_area(hole) > 0;
    joined = {tl, {br.x, tl.y}, bridge, h};
    const size_t n = hole.size();
    for (size_t k = 1; k < n; ++k) {
        size_t idx = hole_clockwise ? (right + n - k) % n : (right + k) % n;
        joined.push_back(hole[idx]);
    }
    joined.push_back(h);
    joined.push_back(bridge);
    joined.push_back(br);
    joined.push_back({tl.x, br.y});
    indices = triangulate(joined);
    return joined;
}

}  // namespace pello
