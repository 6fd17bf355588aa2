/*
 * Lays a band's tile on its piece by measuring each point from one origin vertex; a piece without
 * vertices uses the zero point.
 */
#include "game/classes/solid/terrain/band_piece.h"

namespace pello {

Vector2 BandPiece::texture_origin() const {
    if (vertices.empty()) return {};
    if (kind == WEDGE && vertices.size() >= 2) return clock == -1 ? vertices[0] : vertices[1];
    return vertices[0];
}

Vector2 BandPiece::uv_of(Vector2 p) const {
    Vector2 rel = p - texture_origin();
    // With normal (0, -1), a point offset (10, 32) from the origin gives (10, 32).
    return {along().dot(rel), -normal.dot(rel)};
}

std::vector<Vector2> BandPiece::uvs() const {
    std::vector<Vector2> out;
    out.reserve(vertices.size());
    for (Vector2 p : vertices) out.push_back(uv_of(p));
    return out;
}

}  // namespace pello
