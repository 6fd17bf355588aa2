#include "game/classes/serializers/tile_to_poly.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iostream>
#include <limits>
#include <unordered_map>

#include "engine/math/geometry.h"
#include "engine/math/math_funcs.h"

namespace pello {

namespace {

using Polyline = TileToPoly::Polyline;
using Polygon = TileToPoly::Polygon;
using Grid = TileToPoly::Grid;

constexpr Vector2 MID_LEFT{0, 0.5};
constexpr Vector2 MID_RIGHT{1, 0.5};
constexpr Vector2 MID_TOP{0.5, 0};
constexpr Vector2 MID_BOTTOM{0.5, 1};

const std::vector<Polyline> CONTOUR_LINES[16] = {
    {},
    {{MID_LEFT, {0.49, 0.51}, MID_BOTTOM}},
    {{MID_BOTTOM, {0.51, 0.51}, MID_RIGHT}},
    {{MID_LEFT, MID_RIGHT}},
    {{MID_RIGHT, {0.51, 0.49}, MID_TOP}},
    {{MID_RIGHT, {0.51, 0.49}, MID_TOP}, {MID_LEFT, {0.49, 0.51}, MID_BOTTOM}},
    {{MID_BOTTOM, MID_TOP}},
    {{MID_LEFT, {0.49, 0.49}, MID_TOP}},
    {{MID_TOP, {0.49, 0.49}, MID_LEFT}},
    {{MID_TOP, MID_BOTTOM}},
    {{MID_TOP, {0.49, 0.49}, MID_LEFT}, {MID_BOTTOM, {0.51, 0.51}, MID_RIGHT}},
    {{MID_TOP, {0.51, 0.49}, MID_RIGHT}},
    {{MID_RIGHT, MID_LEFT}},
    {{MID_RIGHT, {0.51, 0.51}, MID_BOTTOM}},
    {{MID_BOTTOM, {0.49, 0.51}, MID_LEFT}},
    {},
};

// Columns may differ in length; the grid is as tall as its longest column and the missing
// cells are empty.
int grid_height(const Grid& grid) {
    size_t h = 0;
    for (const auto& column : grid) h = std::max(h, column.size());
    return static_cast<int>(h);
}

int cell(const Grid& grid, int x, int y) {
    if (x < 0 || y < 0 || x >= static_cast<int>(grid.size())) return 0;
    const auto& column = grid[x];
    return y < static_cast<int>(column.size()) ? column[y] : 0;
}

bool matches(const Grid& grid, int x, int y, int filter) {
    if (x < 0 || y < 0 || x >= static_cast<int>(grid.size())) return false;
    const auto& column = grid[x];
    return y < static_cast<int>(column.size()) && column[y] == filter;
}

// Glues polylines into closed contours. Both lookups below follow the same rule: the next
// polyline is the last one (in list order) among those not yet taken by an earlier contour
// whose first point equals the current polyline's last point.
class ScanLookup {
public:
    explicit ScanLookup(const std::vector<Polyline>& edges) : edges_(edges), removed_(edges.size(), false) {}

    std::optional<size_t> find(Vector2 point) const {
        for (size_t i = edges_.size(); i-- > 0;) {
            if (!removed_[i] && TileToPoly::points_equal(edges_[i].front(), point)) return i;
        }
        return std::nullopt;
    }
    void remove(size_t i) { removed_[i] = true; }
    bool removed(size_t i) const { return removed_[i]; }

private:
    const std::vector<Polyline>& edges_;
    std::vector<bool> removed_;
};

// Start points of traced polylines lie on the half-unit lattice, so they are bucketed by
// twice their coordinates rounded. A query off the lattice, or far enough out that the
// relative tolerance could reach into the next bucket, also looks at the eight neighbours;
// beyond that it falls back to the scan, so the answer is always the scan's.
class HashLookup {
public:
    explicit HashLookup(const std::vector<Polyline>& edges) : edges_(edges), removed_(edges.size(), false) {
        buckets_.reserve(edges.size());
        for (size_t i = 0; i < edges.size(); ++i) {
            Vector2 p = edges[i].front();
            if (!hashable(p)) {
                far_.push_back(i);
                continue;
            }
            buckets_[key(std::llround(p.x * 2), std::llround(p.y * 2))].push_back(i);
        }
    }

    std::optional<size_t> find(Vector2 point) const {
        std::optional<size_t> best;
        auto consider = [&](size_t i) {
            if (!removed_[i] && (!best || i > *best) && TileToPoly::points_equal(edges_[i].front(), point)) best = i;
        };
        for (size_t i : far_) consider(i);
        if (!hashable(point)) {
            for (size_t i = 0; i < edges_.size(); ++i) consider(i);
            return best;
        }
        long long kx = std::llround(point.x * 2), ky = std::llround(point.y * 2);
        bool on_lattice = kx == point.x * 2 && ky == point.y * 2;
        int reach = on_lattice ? 0 : 1;
        for (long long dx = -reach; dx <= reach; ++dx) {
            for (long long dy = -reach; dy <= reach; ++dy) {
                auto it = buckets_.find(key(kx + dx, ky + dy));
                if (it == buckets_.end()) continue;
                for (size_t i : it->second) consider(i);
            }
        }
        return best;
    }
    void remove(size_t i) { removed_[i] = true; }
    bool removed(size_t i) const { return removed_[i]; }

private:
    // Within this range the tolerance of points_equal stays far below a quarter unit.
    static bool hashable(Vector2 p) { return std::abs(p.x) < 16384 && std::abs(p.y) < 16384; }
    static uint64_t key(long long kx, long long ky) {
        return (static_cast<uint64_t>(kx) << 32) ^ static_cast<uint32_t>(ky);
    }

    const std::vector<Polyline>& edges_;
    std::vector<bool> removed_;
    std::unordered_map<uint64_t, std::vector<size_t>> buckets_;
    std::vector<size_t> far_;
};

template <class Lookup>
TileToPoly::GluedContour glue_from(const std::vector<Polyline>& edges, size_t first, const Lookup& lookup) {
    TileToPoly::GluedContour out;
    std::vector<bool> in_contour;
    size_t current = first;
    for (;;) {
        out.points.insert(out.points.end(), edges[current].begin(), edges[current].end());
        out.used.push_back(current);
        std::optional<size_t> next = lookup.find(edges[current].back());
        if (!next || *next == first) break;
        // Traced grids never revisit a polyline; hand-made lists might, and must not spin.
        if (in_contour.empty()) in_contour.assign(edges.size(), false);
        in_contour[current] = true;
        if (in_contour[*next]) break;
        current = *next;
    }
    return out;
}

template <class Lookup>
std::vector<Polygon> all_contours(const std::vector<Polyline>& edges) {
    std::vector<Polygon> contours;
    Lookup lookup(edges);
    size_t first = 0;
    for (;;) {
        while (first < edges.size() && lookup.removed(first)) ++first;
        if (first >= edges.size()) break;
        TileToPoly::GluedContour glued = glue_from(edges, first, lookup);
        for (size_t i : glued.used) lookup.remove(i);
        contours.push_back(std::move(glued.points));
    }
    return contours;
}

struct HashGlue {
    std::vector<Polygon> operator()(const std::vector<Polyline>& edges) const {
        return all_contours<HashLookup>(edges);
    }
};
struct ScanGlue {
    std::vector<Polygon> operator()(const std::vector<Polyline>& edges) const {
        return all_contours<ScanLookup>(edges);
    }
};

// Where a hole's bridge meets the contour above it: on edge `edge` (from point edge to
// point edge + 1), `t` of the way along it.
struct Bridge {
    size_t edge = 0;
    real_t t = 0;
    Vector2 point;
    size_t hole = 0;
};

// The topmost point of a contour, the leftmost of those on a tie: nothing of the contour lies
// straight above it.
size_t top_point(const Polygon& contour) {
    size_t best = 0;
    for (size_t i = 1; i < contour.size(); ++i) {
        Vector2 p = contour[i], b = contour[best];
        if (p.y < b.y || (p.y == b.y && p.x < b.x)) best = i;
    }
    return best;
}

// For every hole, the first contour edge straight above its top point (y down: smaller y).
// The queries are grouped by their x; each edge is met only by the queries whose x lies in
// its span, and traced edges are at most one unit wide, so the work is n log n in points.
std::vector<std::optional<std::pair<size_t, Bridge>>> bridges_up(const std::vector<Polygon>& contours,
                                                                 const std::vector<size_t>& holes,
                                                                 const std::vector<size_t>& tops) {
    std::vector<real_t> xs;
    xs.reserve(holes.size());
    for (size_t k = 0; k < holes.size(); ++k) xs.push_back(contours[holes[k]][tops[k]].x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    struct Crossing {
        size_t column;
        real_t y;
        size_t contour;
        Bridge at;
    };
    std::vector<Crossing> crossings;
    for (size_t c = 0; c < contours.size(); ++c) {
        const Polygon& p = contours[c];
        for (size_t i = 0, n = p.size(); i < n; ++i) {
            Vector2 a = p[i], b = p[(i + 1) % n];
            auto first = std::lower_bound(xs.begin(), xs.end(), std::min(a.x, b.x));
            auto last = std::upper_bound(xs.begin(), xs.end(), std::max(a.x, b.x));
            for (auto it = first; it != last; ++it) {
                real_t x = *it, t, y;
                if (a.x == b.x) {  // an upright edge on the line: its lower end comes first
                    t = a.y > b.y ? 0 : 1;
                    y = std::max(a.y, b.y);
                } else {
                    t = (x - a.x) / (b.x - a.x);
                    y = a.y + t * (b.y - a.y);
                }
                crossings.push_back({static_cast<size_t>(it - xs.begin()), y, c, {i, t, {x, y}, 0}});
            }
        }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) {
        return l.column != r.column ? l.column < r.column : l.y < r.y;
    });

    std::vector<std::optional<std::pair<size_t, Bridge>>> out(holes.size());
    for (size_t k = 0; k < holes.size(); ++k) {
        Vector2 top = contours[holes[k]][tops[k]];
        size_t column = static_cast<size_t>(std::lower_bound(xs.begin(), xs.end(), top.x) - xs.begin());
        // The last crossing of this column strictly above the top point.
        auto it = std::lower_bound(crossings.begin(), crossings.end(), std::make_pair(column, top.y),
                                   [](const Crossing& l, const std::pair<size_t, real_t>& r) {
                                       return l.column != r.first ? l.column < r.first : l.y < r.second;
                                   });
        if (it == crossings.begin() || (it - 1)->column != column) continue;
        --it;
        Bridge bridge = it->at;
        bridge.hole = holes[k];
        out[k] = std::make_pair(it->contour, bridge);
    }
    return out;
}

bool refuse_zero_filter(int filter, const char* where) {
    if (filter != 0) return false;
    std::cerr << "TileToPoly::" << where << ": filter 0 cannot be converted, consumed cells hold 0\n";
    return true;
}

}  // namespace

const std::vector<Polyline>& TileToPoly::contour_lines(int code) {
    static const std::vector<Polyline> none;
    return code >= 0 && code < 16 ? CONTOUR_LINES[code] : none;
}

bool TileToPoly::points_equal(Vector2 a, Vector2 b) {
    return pello::is_equal_approx(a.x, b.x) && pello::is_equal_approx(a.y, b.y);
}

TileToPoly::Grid TileToPoly::create_2d_grid(int w, int h, int i) {
    return Grid(static_cast<size_t>(std::max(w, 0)), std::vector<int>(static_cast<size_t>(std::max(h, 0)), i));
}

void TileToPoly::shift_and_incease_2d_grid(Grid& grid, int i_w, int i_h, int i) {
    i_w = std::max(i_w, 0);
    i_h = std::max(i_h, 0);
    int h = grid_height(grid);
    for (auto& column : grid) {
        column.resize(static_cast<size_t>(h), i);
        column.insert(column.begin(), static_cast<size_t>(i_h), i);
    }
    grid.insert(grid.begin(), static_cast<size_t>(i_w), std::vector<int>(static_cast<size_t>(h + i_h), i));
}

std::optional<TileToPoly::Grid> TileToPoly::get_individual_shape(Grid& grid, int filter, int set_after) {
    int w = static_cast<int>(grid.size()), h = grid_height(grid);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < static_cast<int>(grid[x].size()); ++y) {
            if (grid[x][y] != filter) continue;
            Grid shape = create_2d_grid(w, h);
            std::deque<Vector2i> queue{{x, y}};
            while (!queue.empty()) {
                Vector2i c = queue.front();
                queue.pop_front();
                if (!matches(grid, c.x, c.y, filter) || shape[c.x][c.y] == 1) continue;
                shape[c.x][c.y] = 1;
                grid[c.x][c.y] = set_after;
                queue.push_back({c.x + 1, c.y});
                queue.push_back({c.x - 1, c.y});
                queue.push_back({c.x, c.y + 1});
                queue.push_back({c.x, c.y - 1});
            }
            return shape;
        }
    }
    return std::nullopt;
}

void TileToPoly::march(const Grid& grid, int ox, int oy, int limit_x, int limit_y, std::vector<Polyline>& edges) {
    int w = static_cast<int>(grid.size()), h = grid_height(grid);
    for (int x = 0; x + 1 < w && x + ox <= limit_x; ++x) {
        for (int y = 0; y + 1 < h && y + oy <= limit_y; ++y) {
            int code = 8 * (cell(grid, x, y) != 0) + 4 * (cell(grid, x + 1, y) != 0) +
                       2 * (cell(grid, x + 1, y + 1) != 0) + (cell(grid, x, y + 1) != 0);
            // The cell position is summed as an integer first, so a traced point does not
            // depend on how the grid was cut out of a larger one.
            real_t px = static_cast<real_t>(x + ox), py = static_cast<real_t>(y + oy);
            for (const Polyline& line : CONTOUR_LINES[code]) {
                Polyline moved;
                moved.reserve(line.size());
                for (Vector2 p : line) moved.push_back({p.x + px, p.y + py});
                edges.push_back(std::move(moved));
            }
        }
    }
}

std::vector<TileToPoly::Polyline> TileToPoly::get_contour_from_grid(const Grid& grid) {
    std::vector<Polyline> edges;
    march(grid, 0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), edges);
    return edges;
}

TileToPoly::GluedContour TileToPoly::glue_together_contour(const std::vector<Polyline>& edges) {
    if (edges.empty()) return {};
    return glue_from(edges, 0, HashLookup(edges));
}

TileToPoly::GluedContour TileToPoly::glue_together_contour_scan(const std::vector<Polyline>& edges) {
    if (edges.empty()) return {};
    return glue_from(edges, 0, ScanLookup(edges));
}

TileToPoly::Polygon TileToPoly::remove_duplicate_points(const Polygon& input) {
    Polygon out;
    out.reserve(input.size());
    for (size_t i = 0, n = input.size(); i < n; ++i) {
        if (!points_equal(input[i], input[(i + 1) % n])) out.push_back(input[i]);
    }
    return out;
}

TileToPoly::Polygon TileToPoly::remove_collinear_points(const Polygon& polygon) {
    Polygon out;
    out.reserve(polygon.size());
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
        if (!(b - a).normalized().is_equal_approx((c - b).normalized())) out.push_back(b);
    }
    return out;
}

std::vector<TileToPoly::Polygon> TileToPoly::join_holes(const std::vector<Polygon>& contours) {
    // Traced bodies wind clockwise on screen and holes the other way.
    std::vector<bool> is_hole(contours.size());
    std::vector<size_t> holes, tops;
    for (size_t i = 0; i < contours.size(); ++i) {
        is_hole[i] = !contours[i].empty() && geometry::signed_area(contours[i]) < 0;
        if (!is_hole[i]) continue;
        holes.push_back(i);
        tops.push_back(top_point(contours[i]));
    }
    std::vector<size_t> top_of(contours.size(), 0);
    for (size_t k = 0; k < holes.size(); ++k) top_of[holes[k]] = tops[k];

    // Each hole hangs from the contour straight above its top point, a body or another hole
    // higher up, so the bridges form trees rooted at bodies and never cross.
    std::vector<std::vector<Bridge>> hanging(contours.size());
    for (auto& found : bridges_up(contours, holes, tops)) {
        if (found) hanging[found->first].push_back(found->second);
    }
    for (auto& list : hanging) {
        std::sort(list.begin(), list.end(),
                  [](const Bridge& l, const Bridge& r) { return l.edge != r.edge ? l.edge < r.edge : l.t < r.t; });
    }

    // Walks a body from its first point; at each bridge it goes down to the hole's top point,
    // once around the hole (and the holes hanging from it), and back up. A stack, not
    // recursion: a column of holes can hang thousands deep.
    struct Walk {
        size_t contour;
        size_t start;
        size_t step = 0;  // edges finished
        size_t next_bridge = 0;
        Vector2 bridge_point;
    };
    std::vector<Polygon> result;
    std::vector<Walk> stack;
    for (size_t b = 0; b < contours.size(); ++b) {
        if (is_hole[b] || contours[b].empty()) continue;
        Polygon out;
        stack.push_back({b, 0, 0, 0, Vector2()});
        out.push_back(contours[b][0]);
        while (!stack.empty()) {
            Walk& w = stack.back();
            const Polygon& c = contours[w.contour];
            size_t n = c.size(), edge = (w.start + w.step) % n;
            const std::vector<Bridge>& list = hanging[w.contour];
            // Bridges are sorted by edge; a walk that starts mid-contour skips to its edge.
            while (w.next_bridge < list.size() && list[w.next_bridge].edge < edge) ++w.next_bridge;
            if (w.next_bridge < list.size() && list[w.next_bridge].edge == edge) {
                const Bridge& bridge = list[w.next_bridge++];
                out.push_back(bridge.point);
                size_t start = top_of[bridge.hole];
                out.push_back(contours[bridge.hole][start]);
                stack.push_back({bridge.hole, start, 0, 0, bridge.point});
                continue;
            }
            ++w.step;
            if (w.step < n) {
                out.push_back(c[(w.start + w.step) % n]);
                if ((w.start + w.step) % n == 0) w.next_bridge = 0;  // wrapped past the last edge
                continue;
            }
            bool hole = w.contour != b;
            Vector2 up = w.bridge_point;
            if (hole) out.push_back(c[w.start]);
            stack.pop_back();
            if (hole) out.push_back(up);
        }
        result.push_back(std::move(out));
    }
    return result;
}

template <class Glue>
std::vector<TileToPoly::Polygon> TileToPoly::polygons_of_shape(const Grid& shape, int ox, int oy, int limit_x,
                                                               int limit_y, Glue glue) {
    std::vector<Polyline> edges;
    march(shape, ox, oy, limit_x, limit_y, edges);
    std::vector<Polygon> contours = glue(edges);
    std::vector<Polygon> result;
    for (Polygon& body : join_holes(contours)) result.push_back(remove_collinear_points(remove_duplicate_points(body)));
    return result;
}

std::optional<std::vector<TileToPoly::Polygon>> TileToPoly::step_get_polygon_from_grid(Grid& grid, int filter) {
    std::optional<Grid> shape = get_individual_shape(grid, filter);
    if (!shape) return std::nullopt;
    shift_and_incease_2d_grid(*shape, 1, 1);
    int limit_x = static_cast<int>(shape->size()) - 2, limit_y = grid_height(*shape) - 2;
    return polygons_of_shape(*shape, 0, 0, limit_x, limit_y, HashGlue{});
}

std::vector<TileToPoly::Polygon> TileToPoly::get_all_polygons_from_grid_scan(Grid& grid, int filter) {
    std::vector<Polygon> out;
    if (refuse_zero_filter(filter, "get_all_polygons_from_grid_scan")) return out;
    for (;;) {
        std::optional<Grid> shape = get_individual_shape(grid, filter);
        if (!shape) break;
        shift_and_incease_2d_grid(*shape, 1, 1);
        int limit_x = static_cast<int>(shape->size()) - 2, limit_y = grid_height(*shape) - 2;
        for (Polygon& p : polygons_of_shape(*shape, 0, 0, limit_x, limit_y, ScanGlue{})) out.push_back(std::move(p));
    }
    return out;
}

std::vector<TileToPoly::Polygon> TileToPoly::get_all_polygons_from_grid(Grid& grid, int filter) {
    std::vector<Polygon> out;
    if (refuse_zero_filter(filter, "get_all_polygons_from_grid")) return out;
    int w = static_cast<int>(grid.size()), h = grid_height(grid);
    // The traced frame is the shape grid grown by one column and row; marching stops where
    // that grid's last marching cell would be.
    int limit_x = w - 1, limit_y = h - 1;

    // Same shapes and order as repeated step_get_polygon_from_grid, but each shape is traced
    // in a grid cut to its bounding box, and the search for the next shape resumes where the
    // last one started: cells before it never matched, and filling only writes 0.
    std::vector<Vector2i> cells;
    std::deque<Vector2i> queue;
    for (int sx = 0; sx < w; ++sx) {
        for (int sy = 0; sy < static_cast<int>(grid[sx].size()); ++sy) {
            if (grid[sx][sy] != filter) continue;
            cells.clear();
            queue.assign(1, {sx, sy});
            Vector2i lo{sx, sy}, hi{sx, sy};
            while (!queue.empty()) {
                Vector2i c = queue.front();
                queue.pop_front();
                if (!matches(grid, c.x, c.y, filter)) continue;
                grid[c.x][c.y] = 0;
                cells.push_back(c);
                lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
                hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
                queue.push_back({c.x + 1, c.y});
                queue.push_back({c.x - 1, c.y});
                queue.push_back({c.x, c.y + 1});
                queue.push_back({c.x, c.y - 1});
            }
            // Local column i is column lo.x + i - 1 of the shape, i.e. column lo.x + i of
            // the grown grid: one empty column and row on each side.
            Grid local = create_2d_grid(hi.x - lo.x + 3, hi.y - lo.y + 3);
            for (Vector2i c : cells) local[c.x - lo.x + 1][c.y - lo.y + 1] = 1;
            for (Polygon& p : polygons_of_shape(local, lo.x, lo.y, limit_x, limit_y, HashGlue{}))
                out.push_back(std::move(p));
        }
    }
    return out;
}

}  // namespace pello
