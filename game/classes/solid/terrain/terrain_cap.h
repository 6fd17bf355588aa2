#pragma once
// TerrainCap: the square cap that ends a run of top edges, as the cap layer draws it.
//
// The cap square continues the band by one tile beyond the run's end, from the band's outer
// side one tile inward, and shows the corner tile with its right column against the band
// (mirrored at the right end). Where the square lies over the terrain's fill, the corner's
// shade is drawn under it first: whole when all four corners are inside the outline,
// clipped by the outline when only some are, not at all when none are.

#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game/classes/solid/terrain/band_piece.h"
#include "game/classes/solid/terrain/terrain_piece.h"

namespace pello {

// One queued cap: the end of the run it closes and the band record it sits against.
struct CapEntry {
    bool left = true;
    BandPiece record;
};

class TerrainCap {
public:
    struct ClipPoint {
        Vector2 point;
        Vector2 uv;  // tile pixels
    };

    // Tile coordinates (pixels) of the square's corners, in corner order.
    static const std::array<Vector2, 4>& square_uvs();
    // [C, C + 32sD, C + 32sD - 32N, C - 32N]: C is the record's first vertex for a left cap
    // (s = -1) and its second for a right cap (s = +1).
    static std::array<Vector2, 4> square(const CapEntry& entry);
    // Corners strictly inside the outline; corners on it count as outside, so a cap that
    // only touches the outline's side gets no shade.
    static int corners_inside(const std::array<Vector2, 4>& square, const std::vector<Vector2>& outline);
    // The crossings of the outline with the square's edges, each followed (or, on the last
    // edge, preceded) by the corner it leads to (`polygon_cut_box`).
    static std::vector<ClipPoint> cut_box(const std::vector<Vector2>& outline, const std::array<Vector2, 4>& square);
    // What one entry draws, in order: the shade (when any), then the corner tile.
    static std::vector<TerrainPiece> pieces(const CapEntry& entry, const std::vector<Vector2>& outline, Color color);
};

}  // namespace pello
