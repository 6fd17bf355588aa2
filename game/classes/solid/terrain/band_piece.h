#pragma once
// BandPiece: the record of one piece of an edge band, a quad of a run or a wedge that closes
// the joint between two top quads, together with how the band's tile is laid on it.
//
// Texture placement: with the piece's normal N, its along-direction D = (-N.y, N.x) and an
// origin O, a point p samples the tile at u = D . (p - O), v = -N . (p - O) (pixels), so u
// runs along the edge and v inward from the band's outer side. O is the first vertex of a
// quad; for a wedge the end vertex, or the start vertex when it turns the other way.

#include <vector>

#include "engine/math/vector2.h"

namespace pello {

struct BandPiece {
    enum Kind : int { QUAD = 0, WEDGE = 1 };

    // Quads: outer start, outer end, inner end, inner start. Wedges: start, end, centre.
    std::vector<Vector2> vertices;
    Vector2 direction;
    Vector2 normal;
    // Turning sense of a wedge seen from its centre: +1, 0 or -1 (always +1 for quads).
    int clock = 1;
    Kind kind = QUAD;
    // Position of a quad within its run; -1 for wedges.
    int quad_index = -1;

    Vector2 along() const { return {-normal.y, normal.x}; }
    Vector2 texture_origin() const;
    // Tile coordinates (pixels) of a point, and of every vertex.
    Vector2 uv_of(Vector2 p) const;
    std::vector<Vector2> uvs() const;
};

}  // namespace pello
