/*
 * Builds the pieces that close one end of a top run. `pieces` places the square, counts its
 * corners inside the outline, and from that count chooses a whole, a clipped or no shade before
 * adding the corner tile. Points and tile coordinates share one corner order throughout, so
 * `square` and `square_uvs` must change together.
 */
#include "game/classes/solid/terrain/terrain_cap.h"

#include "engine/math/geometry.h"
#include "game/classes/solid/terrain/terrain_sprite_sheet.h"

namespace pello {

namespace {

constexpr double T = TerrainSpriteSheet::TILE_SIZE;

// Within this distance of an outline segment a point counts as on the outline.
constexpr double ON_OUTLINE = 1e-6;

// The modulo brings in the closing segment from the last point to the first. Squared distances are
// compared, so the tolerance is squared too.
bool on_outline(Vector2 p, const std::vector<Vector2>& outline) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 c = geometry::closest_point_on_segment(p, outline[i], outline[(i + 1) % n]);
        if (c.distance_squared_to(p) <= ON_OUTLINE * ON_OUTLINE) return true;
    }
    return false;
}

}  // namespace

const std::array<Vector2, 4>& TerrainCap::square_uvs() {
    static const std::array<Vector2, 4> uvs{Vector2{T, 0}, Vector2{0, 0}, Vector2{0, T}, Vector2{T, T}};
    return uvs;
}

std::array<Vector2, 4> TerrainCap::square(const CapEntry& entry) {
    const BandPiece& r = entry.record;
    // A right cap whose record has a single vertex falls back to that one, and an empty record to
    // the zero point.
    Vector2 c = r.vertices.empty() ? Vector2() : r.vertices[entry.left || r.vertices.size() < 2 ? 0 : 1];
    double s = entry.left ? -1 : 1;
    Vector2 along = r.direction * (T * s);
    Vector2 in = r.normal * T;
    // A left cap at C (100, 50) with direction (1, 0) and normal (0, -1) gives (100, 50), (68,
    // 50), (68, 82), (100, 82).
    return {c, c + along, c + along - in, c - in};
}

int TerrainCap::corners_inside(const std::array<Vector2, 4>& square, const std::vector<Vector2>& outline) {
    int inside = 0;
    // The outline test comes first, so the polygon test never has to decide a point lying on the
    // border.
    for (Vector2 p : square)
        if (!on_outline(p, outline) && geometry::is_point_in_polygon(p, outline)) ++inside;
    return inside;
}

std::vector<TerrainCap::ClipPoint> TerrainCap::cut_box(const std::vector<Vector2>& outline,
                                                       const std::array<Vector2, 4>& square) {
    const auto& uvs = square_uvs();
    std::vector<ClipPoint> out;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        for (int j = 0; j < 4; ++j) {
            int k = (j + 1) % 4;
            Vector2 x;
            if (!geometry::segment_intersects_segment(a, b, square[j], square[k], &x)) continue;
            double len = square[j].distance_to(square[k]);
            // The share of the square's edge before the crossing sets its tile coordinate: 8
            // pixels along the first edge is 0.25, so (32, 0) to (0, 0) gives (24, 0).
            double f = len > 0 ? square[j].distance_to(x) / len : 0;
            ClipPoint hit{x, uvs[j].lerp(uvs[k], f)};
            ClipPoint corner{square[k], uvs[k]};
            if (j < 3) {
                out.push_back(hit);
                out.push_back(corner);
            } else {
                // The last edge runs back to corner 0, so the corner it starts from is added,
                // ahead of the crossing.
                out.push_back({square[3], uvs[3]});
                out.push_back(hit);
            }
        }
    }
    return out;
}

std::vector<TerrainPiece> TerrainCap::pieces(const CapEntry& entry, const std::vector<Vector2>& outline, Color color) {
    std::vector<TerrainPiece> out;
    std::array<Vector2, 4> sq = square(entry);
    const auto& uvs = square_uvs();
    int inside = corners_inside(sq, outline);
    if (inside == 4) {
        out.push_back({{sq.begin(), sq.end()}, {uvs.begin(), uvs.end()}, TerrainTile::TOP_CORNER_SHADE, color, 2});
    } else if (inside > 0) {
        std::vector<ClipPoint> clipped = cut_box(outline, sq);
        // Each crossing adds two points, so four means the outline crosses the square's edges
        // exactly twice; with any other number no shade is drawn.
        if (clipped.size() == 4) {
            TerrainPiece shade{{}, {}, TerrainTile::TOP_CORNER_SHADE, color, 2};
            for (const ClipPoint& c : clipped) {
                shade.points.push_back(c.point);
                shade.uvs.push_back(c.uv);
            }
            out.push_back(std::move(shade));
        }
    }
    out.push_back({{sq.begin(), sq.end()}, {uvs.begin(), uvs.end()}, TerrainTile::TOP_CORNER, color, 2});
    return out;
}

}  // namespace pello
