#pragma once
// TerrainEdgeRuns: finds the runs of connected outline segments that share a band kind.
//
// Segment i runs from vertex i to vertex (i + 1) mod n. Its normal, the direction turned a
// quarter turn, points out of a screen-clockwise outline. A segment is a top (bottom) edge
// when its normal lies within `max_deviation` degrees of the up (down) direction, unless the
// overrides say otherwise.
//
// One object holds the working copy of the overrides that the three passes (top, bottom,
// side) share: the top pass claims segments for TOP as it goes, so the bottom and side passes
// see them as taken. Runs never wrap past the last vertex, so edges on both sides of vertex 0
// form two runs. A directional run that reaches the last segment claims it without giving it
// a band (its end point is not appended); for outlines that repeat their first vertex this is
// the zero-length closing segment.

#include <map>
#include <vector>

#include "engine/math/vector2.h"
#include "game/classes/solid/terrain/edge_type.h"

namespace pello {

class TerrainEdgeRuns {
public:
    // Returned by the searches when the walk has passed the last segment.
    static constexpr int END = -1;
    // Normals this close to the bound still count as inside it, so that a slope drawn at
    // exactly the bound is not lost to rounding in the angle computation.
    static constexpr double ANGLE_TOLERANCE_DEGREES = 1e-7;

    TerrainEdgeRuns(std::vector<Vector2> outline, std::map<int, EdgeType> overrides, int max_deviation);

    // Unit direction and outward normal of segment i; zero for a zero-length segment.
    static Vector2 segment_direction(const std::vector<Vector2>& outline, int i);
    static Vector2 segment_normal(const std::vector<Vector2>& outline, int i);
    // Signed angle in degrees from `normal` to `reference`; 0 when either is zero.
    static double angle_degrees(Vector2 normal, Vector2 reference);

    // True when segment i's normal is within max_deviation of `reference`, bound included.
    bool check_line_angle(int i, Vector2 reference) const;

    // Next run from segment `start` of segments of `type` (by override or by angle to
    // `reference`), claiming each for `type`. Appends the run's points to the empty
    // `points` and returns where the next search starts, or END.
    int get_connected_lines_directional(int start, Vector2 reference, EdgeType type, std::vector<Vector2>& points);
    // Next run from `start` of segments nobody claimed or marked SIDE. A run still open after
    // the last segment is closed with vertex 0. Does not claim anything.
    int get_connected_lines_overrides(int start, std::vector<Vector2>& points) const;

    // Every run of one pass, in order, including runs of one point (which draw nothing).
    std::vector<std::vector<Vector2>> directional_runs(Vector2 reference, EdgeType type);
    std::vector<std::vector<Vector2>> side_runs() const;

    const std::map<int, EdgeType>& working_types() const { return types_; }

private:
    std::vector<Vector2> outline_;
    std::map<int, EdgeType> types_;
    int max_deviation_;
};

}  // namespace pello
