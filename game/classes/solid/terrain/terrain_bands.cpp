#include "game/classes/solid/terrain/terrain_bands.h"

#include <cmath>

#include "engine/math/geometry.h"

namespace pello {

namespace {

Vector2 quarter_turn(Vector2 d) { return {d.y, -d.x}; }

BandPiece quad_record(const std::array<Vector2, 4>& q, int index) {
    BandPiece r;
    r.vertices.assign(q.begin(), q.end());
    r.direction = (q[1] - q[0]).normalized();
    r.normal = quarter_turn(r.direction);
    r.clock = 1;
    r.kind = BandPiece::QUAD;
    r.quad_index = index;
    return r;
}

}  // namespace

std::array<Vector2, 4> TerrainBands::band_quad(Vector2 a, Vector2 b) {
    Vector2 n = quarter_turn((b - a).normalized()) * HALF_THICKNESS;
    return {a + n, b + n, b - n, a - n};
}

BandPiece TerrainBands::wedge(Vector2 start, Vector2 end, Vector2 centre) {
    BandPiece r;
    r.vertices = {start, end, centre};
    r.direction = (end - start).normalized();
    r.normal = quarter_turn(r.direction);
    // The difference of the two angles is deliberately not wrapped: it is the turning sense
    // as seen from the centre, which decides where the tile starts.
    double from = (start - centre).angle();
    double to = (end - centre).angle();
    double diff = to - from;
    r.clock = diff > 0 ? 1 : (diff < 0 ? -1 : 0);
    r.kind = BandPiece::WEDGE;
    r.quad_index = -1;
    return r;
}

std::vector<BandPiece> TerrainBands::top_band(const std::vector<Vector2>& points) {
    std::vector<BandPiece> records;
    if (points.size() < 2) return records;
    const int count = int(points.size()) - 1;
    std::vector<std::array<Vector2, 4>> quads;
    quads.reserve(count);
    for (int k = 0; k < count; ++k) quads.push_back(band_quad(points[k], points[k + 1]));

    // Which record shows which quad; quads are trimmed after their record is made, and the
    // record must show the trimmed shape, so vertices are filled in at the end.
    std::vector<int> quad_of_record;
    for (int k = 0; k < count; ++k) {
        // The direction is taken now: from the start as trimmed by the previous joint to the
        // still untrimmed end.
        records.push_back(quad_record(quads[k], k));
        quad_of_record.push_back(k);
        if (k == count - 1) break;
        auto& a = quads[k];
        auto& b = quads[k + 1];
        Vector2 x;
        if (geometry::segment_intersects_segment(a[0], a[1], b[0], b[1], &x)) {
            // The outer sides overlap (the bend is concave on the outside).
            a[1] = x;
            b[0] = x;
            records.push_back(wedge(a[2], b[3], x));
            quad_of_record.push_back(-1);
        }
        Vector2 y;
        if (geometry::segment_intersects_segment(a[2], a[3], b[2], b[3], &y)) {
            // The inner sides overlap (the bend is convex on the outside).
            a[2] = y;
            b[3] = y;
            records.push_back(wedge(a[1], b[0], y));
            quad_of_record.push_back(-1);
        }
    }
    for (size_t r = 0; r < records.size(); ++r) {
        if (quad_of_record[r] < 0) continue;
        const auto& q = quads[quad_of_record[r]];
        records[r].vertices.assign(q.begin(), q.end());
    }
    return records;
}

std::vector<BandPiece> TerrainBands::plain_band(const std::vector<Vector2>& points) {
    std::vector<BandPiece> records;
    for (size_t k = 0; k + 1 < points.size(); ++k) records.push_back(quad_record(band_quad(points[k], points[k + 1]), int(k)));
    return records;
}

}  // namespace pello
