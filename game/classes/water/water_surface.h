#pragma once
// WaterSurface: the moving top edge of a water body, without any node around it.
//
// The outline's edges that run exactly in +x are the surface. They are subdivided into
// vertices `water_segment_size` apart; each frame the vertices near the camera ripple with a
// travelling sine, and waves started by impacts add their bumps on top. Vertex keys are
// indices into the subdivided outline; the right end of each surface edge appears twice in
// a row there, and only the first copy is a surface vertex.
//
// Waves: each covers about width / spacing vertices around its current one and lifts its
// current vertex by its height. It runs toward its next vertex; on reaching it that vertex
// becomes the current one, and where the surface ends the wave is sent back. Its height
// falls by `reduce` per second and it is dropped once it is 2 pixels or less.

#include <map>
#include <vector>

#include "engine/math/vector2.h"
#include "game/classes/water/water_wave.h"

namespace pello {

struct WaterWaveProperties {
    double width = 32;  // half wavelength, pixels
    double height = 4;  // amplitude, pixels
    double speed = 1;   // cycles per second
};

class WaterSurface {
public:
    static constexpr double DEFAULT_SEGMENT_SIZE = 20;
    // A wave this low (or this narrow) is over.
    static constexpr double WAVE_END_SIZE = 2;

    // Outline with every +x edge cut into points `spacing` apart (see the note at the top).
    // A spacing of 0 or less leaves the outline as it is.
    static std::vector<Vector2> subdivide_surface(const std::vector<Vector2>& outline, double spacing);
    // Indices of the vertices whose outgoing or incoming edge runs exactly in +x.
    static std::map<int, Vector2> find_surface(const std::vector<Vector2>& points);

    // Subdivides `outline` and takes it as the resting shape.
    void set_outline(const std::vector<Vector2>& outline);
    // The current outline (surface vertices moved), as the water shape should show it.
    const std::vector<Vector2>& get_points() const { return points_; }
    const std::map<int, Vector2>& get_surface() const { return surface_; }
    bool is_surface_vertex(int index) const { return surface_.count(index) != 0; }
    // Nearest surface vertex to `point` (the lowest index on a tie); -1 without a surface.
    int nearest_surface_vertex(Vector2 point) const;

    // A wave at `point` with `speed` and the default shape; returns its id, or 0 when there
    // is no surface to carry it.
    int create_wave(Vector2 point, double speed);
    WaterWave* find_wave(int id);
    int next_vertex(const WaterWave& wave) const;

    // One frame of `dt` seconds. Vertices whose global x (x + origin_x) lies in
    // [range_left, range_right) ripple; the walk stops at the first at or beyond range_right.
    void advance(double dt, double range_left, double range_right, double origin_x);
    // Sum of the waves' offsets per vertex in the last frame.
    const std::map<int, double>& get_wave_offsets() const { return offsets_; }

    double water_segment_size = DEFAULT_SEGMENT_SIZE;
    WaterWaveProperties surface_wave_properties;
    std::vector<WaterWave> waves;
    double elapsed_time = 0;
    int wave_id_counter = 0;

private:
    void advance_wave(WaterWave& wave, double dt);
    void add_offsets(const WaterWave& wave);

    std::vector<Vector2> rest_points_;
    std::vector<Vector2> points_;
    std::map<int, Vector2> surface_;
    std::map<int, double> offsets_;
};

}  // namespace pello
