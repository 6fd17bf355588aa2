#pragma once
// Narrow phase between two convex pieces (rounded cores, see physics_shape.h).
//
// Cores are tested with separating axes (edge normals of both, plus the direction of a
// segment core). If the cores overlap, the axis of least overlap gives the normal and the
// radii add to the depth. If they are apart, the closest points of the cores give the normal
// and the distance, so rounded corners (circles, capsules, shapes inflated by the safe margin)
// are exact. Piece A may be displaced by an offset, which is how casts try positions along a
// motion without rebuilding the piece. Each test also takes a PiecePair, the pieces' extents
// on all their axes worked out once, for callers that test one pair at many offsets.

#include "engine/physics/convex_piece.h"
#include "engine/physics/piece_pair.h"

namespace pello {

// A contact between A and B. `normal` points from B toward A: moving A by normal * depth
// separates them. `point_a` is A's deepest point, `point_b` = point_a + normal * depth.
struct Contact {
    Vector2 normal;
    real_t depth = 0;
    Vector2 point_a;
    Vector2 point_b;
};

class CollisionSolver {
public:
    // True when A (displaced by offset_a) and B overlap with positive depth; touching is not
    // overlapping.
    static bool overlap(const ConvexPiece& a, Vector2 offset_a, const ConvexPiece& b);
    static bool overlap(const PiecePair& pair, Vector2 offset_a);
    // Fills `out` when they overlap.
    static bool contact(const ConvexPiece& a, Vector2 offset_a, const ConvexPiece& b, Contact& out);
    static bool contact(const PiecePair& pair, Vector2 offset_a, Contact& out);
    // False only when A swept from offset_a along `motion` certainly misses B. It may answer
    // true for a near miss of rounded corners; casts then find no overlap and move on.
    static bool swept_may_touch(const ConvexPiece& a, Vector2 offset_a, Vector2 motion, const ConvexPiece& b);
    // For pieces without radius: the open interval of motion fractions (t_enter, t_exit) over
    // which A, moving from offset_a along `motion`, overlaps B. False when it never does (or a
    // piece is rounded: use bisection then).
    static bool sweep(const ConvexPiece& a, Vector2 offset_a, Vector2 motion, const ConvexPiece& b, real_t& t_enter,
                      real_t& t_exit);
    static bool sweep(const PiecePair& pair, Vector2 offset_a, Vector2 motion, real_t& t_enter, real_t& t_exit);
    // First entry of the segment from -> to into the piece. Starting inside is no hit.
    static bool ray(const ConvexPiece& p, Vector2 from, Vector2 to, real_t& t, Vector2& normal);
    static bool contains_point(const ConvexPiece& p, Vector2 point);
    // Closest points of the two cores (A displaced); returns their squared distance.
    static real_t closest_points(const ConvexPiece& a, Vector2 offset_a, const ConvexPiece& b, Vector2& pa, Vector2& pb);
};

}  // namespace pello
