#pragma once
// Polygon triangulation for filled shapes (polygon nodes, terrain fills, water, `draw_polygon`
// with more than three points).
//
// Ear clipping, O(n^2) in the number of points: outlines here have tens to a few hundred
// points and are triangulated once per change, not per frame. Either winding is accepted.
// A self-intersecting or degenerate outline still terminates: when no ear is found the next
// corner is cut anyway, so the result covers roughly the outline instead of failing.

#include <cstdint>
#include <vector>

#include "engine/math/rect2.h"
#include "engine/math/vector2.h"

namespace pello {

class Triangulator {
public:
    // Indices into `points`, three per triangle; empty for fewer than three points.
    static std::vector<uint32_t> triangulate(const std::vector<Vector2>& points);

    // The area of `outer` outside the outline `hole` (which must lie inside `outer`): the
    // outline is bridged to the rectangle's right edge and the joined outline is ear-clipped.
    // Returns the points used (the rectangle's corners, the bridge points and the outline)
    // and fills `indices` with triangles over them.
    static std::vector<Vector2> triangulate_outside(const std::vector<Vector2>& hole, const Rect2& outer,
                                                    std::vector<uint32_t>& indices);
};

}  // namespace pello
