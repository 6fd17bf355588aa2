#pragma once
// TerrainBands: the geometry of the bands drawn along runs of outline segments.
//
// Every band is one tile (32 px) thick, half outside the outline and half inside. A run of
// points L0..Lm-1 gives one quad per pair of neighbours. Top bands also close their joints:
// where two quads overlap on one side of a bend they are trimmed to the point where those
// sides cross, and a wedge fills the gap this leaves on the other side. The records come out
// in drawing order: quad 0, the wedges of its joint with quad 1, quad 1, and so on.

#include <array>
#include <vector>

#include "engine/math/vector2.h"
#include "game/classes/solid/terrain/band_piece.h"

namespace pello {

class TerrainBands {
public:
    // Half the band's thickness: the band reaches this far out of and into the outline.
    static constexpr double HALF_THICKNESS = 16;

    // [A + 16N, B + 16N, B - 16N, A - 16N] with N the normal of the segment A -> B.
    static std::array<Vector2, 4> band_quad(Vector2 a, Vector2 b);
    // A wedge record [start, end, centre] (`add_in_between_segment`).
    static BandPiece wedge(Vector2 start, Vector2 end, Vector2 centre);
    // Quads with trimmed joints and wedges for a top run; empty for fewer than 2 points.
    static std::vector<BandPiece> top_band(const std::vector<Vector2>& points);
    // One untrimmed quad per pair of points (bottom and side bands).
    static std::vector<BandPiece> plain_band(const std::vector<Vector2>& points);
};

}  // namespace pello
