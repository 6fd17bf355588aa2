/*
 * Walks a closed outline segment by segment and gathers consecutive segments of one band kind into
 * point lists. directional_runs and side_runs repeat a single-run search, feeding back the index
 * it returns until it is END. The directional search writes its claims into types_, so the passes
 * have to share one object and the side pass has to come last. The side search reads that map and
 * changes nothing.
 */
#include "game/classes/solid/terrain/terrain_edge_runs.h"

#include <cmath>

namespace pello {

TerrainEdgeRuns::TerrainEdgeRuns(std::vector<Vector2> outline, std::map<int, EdgeType> overrides, int max_deviation)
    : outline_(std::move(outline)), types_(std::move(overrides)), max_deviation_(max_deviation) {}

Vector2 TerrainEdgeRuns::segment_direction(const std::vector<Vector2>& outline, int i) {
    const int n = int(outline.size());
    if (n == 0 || i < 0 || i >= n) return {};
    return (outline[(i + 1) % n] - outline[i]).normalized();
}

// A segment from (0, 0) to (10, 0) has direction (1, 0) and normal (0, -1), which is up on screen.
Vector2 TerrainEdgeRuns::segment_normal(const std::vector<Vector2>& outline, int i) {
    Vector2 d = segment_direction(outline, i);
    return {d.y, -d.x};
}

double TerrainEdgeRuns::angle_degrees(Vector2 normal, Vector2 reference) {
    // atan2(0, 0) is 0, which is what a zero-length segment's angle must be.
    return rad_to_deg(normal.angle_to(reference));
}

bool TerrainEdgeRuns::check_line_angle(int i, Vector2 reference) const {
    double a = std::abs(angle_degrees(segment_normal(outline_, i), reference));
    return a <= double(max_deviation_) + ANGLE_TOLERANCE_DEGREES;
}

int TerrainEdgeRuns::get_connected_lines_directional(int start, Vector2 reference, EdgeType type,
                                                     std::vector<Vector2>& points) {
    const int n = int(outline_.size());
    for (int i = start < 0 ? 0 : start; i < n; ++i) {
        // An entry in types_, from the overrides or an earlier claim, settles the matter before
        // the angle does. A zero-length segment without one measures 0 degrees, so the first
        // directional pass to reach it takes it.
        auto it = types_.find(i);
        bool belongs = it != types_.end() ? it->second == type : check_line_angle(i, reference);
        if (belongs) {
            types_[i] = type;
            points.push_back(outline_[i]);
        } else if (!points.empty()) {
            // The first segment after the run starts where the run's last segment ends.
            points.push_back(outline_[i]);
            // With segments 1 and 2 in the run, points holds vertices 1, 2 and 3 and the result is
            // 3. The next search tests segment 3 again with empty points and passes over it.
            return i;
        }
    }
    return END;
}

int TerrainEdgeRuns::get_connected_lines_overrides(int start, std::vector<Vector2>& points) const {
    const int n = int(outline_.size());
    for (int i = start < 0 ? 0 : start; i < n; ++i) {
        auto it = types_.find(i);
        bool belongs = it == types_.end() || it->second == SIDE;
        if (belongs) {
            points.push_back(outline_[i]);
        } else if (!points.empty()) {
            points.push_back(outline_[i]);
            return i;
        }
    }
    // Points left over here mean that the last segment belongs to the run, and that segment ends
    // at vertex 0.
    if (!points.empty()) points.push_back(outline_[0]);
    return END;
}

std::vector<std::vector<Vector2>> TerrainEdgeRuns::directional_runs(Vector2 reference, EdgeType type) {
    std::vector<std::vector<Vector2>> runs;
    int s = 0;
    while (s != END) {
        std::vector<Vector2> points;
        s = get_connected_lines_directional(s, reference, type, points);
        if (!points.empty()) runs.push_back(std::move(points));
    }
    return runs;
}

std::vector<std::vector<Vector2>> TerrainEdgeRuns::side_runs() const {
    std::vector<std::vector<Vector2>> runs;
    int s = 0;
    while (s != END) {
        std::vector<Vector2> points;
        s = get_connected_lines_overrides(s, points);
        if (!points.empty()) runs.push_back(std::move(points));
    }
    return runs;
}

}  // namespace pello
