#pragma once
// Splits a simple polygon into convex pieces for solid collision.
//
// The outline is cleaned first (repeated points, a repeated closing point, collinear points),
// then checked: fewer than three points, no area or crossing edges make it unusable as a
// solid, and the caller falls back to its segments. A usable outline is ear-clipped into
// triangles, and neighbouring pieces are merged while the union stays convex (Hertel and
// Mehlhorn), which gives at most four times the minimum number of pieces and, for terrain,
// few seams. Any winding is accepted; pieces come out screen-clockwise (y down).

#include <string>
#include <vector>

#include "engine/math/vector2.h"

namespace pello {

class ConvexDecomposition {
public:
    // Drops repeated neighbours (the closing repeat included) and points on a straight line
    // between their neighbours.
    static std::vector<Vector2> clean_outline(const std::vector<Vector2>& outline);
    // Empty when the cleaned outline can be a solid, else the reason.
    static std::string check_outline(const std::vector<Vector2>& cleaned);
    // Pieces stop growing at this many corners: small pieces keep the narrow phase cheap
    // (and fit ConvexPiece's inline storage), at the price of a few more seams.
    static constexpr size_t MAX_PIECE_POINTS = 8;

    // Convex pieces of the outline; false with `error` set when it cannot be a solid.
    static bool decompose(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces,
                          std::string* error = nullptr);
};

}  // namespace pello
