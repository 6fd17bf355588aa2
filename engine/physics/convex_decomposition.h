#pragma once
// Splits a simple polygon into convex pieces for solid collision.
//
// The outline is cleaned first (repeated points, a repeated closing point, collinear points),
// then checked: fewer than three points, no area or crossing edges make it unusable as a
// solid, and the caller falls back to its segments. A usable outline is cut into vertical
// strips along the lines through its corners, and each strip is widened by its right-hand
// neighbour while the union stays convex and small. Strips have tight boxes that do not
// overlap, so a body's motion box meets only the pieces under it, and each piece is a handful
// of corners with few distinct edge directions (cheap in the narrow phase). A fan of
// triangles from one corner, the other common way, gives every piece a box reaching across
// the whole outline. Any winding is accepted; pieces come out screen-clockwise (y down).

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
