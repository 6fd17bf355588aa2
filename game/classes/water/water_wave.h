#pragma once
// One wave travelling along a water surface: a bump (or dip) over a few surface vertices that
// shrinks as it runs and turns back at the ends of the surface.

#include "engine/math/vector2.h"

namespace pello {

struct WaterWave {
    // Where the wave is, in the water's local coordinates; only x moves.
    Vector2 current_position;
    // The surface vertex it last passed, and the one it runs toward.
    int current_vertex_key = 0;
    int next_vertex_key = 0;
    // Pixels per second, signed; times `direction` it gives the motion along x.
    double speed = 0;
    double travelled_distance = 0;
    double height = 16;       // pixels
    double width = 32;        // pixels
    double reduce = 8;        // height lost per second
    double reduce_width = 0;  // width lost per second
    int direction = 1;        // +1 right, -1 left
    int height_direction = 1; // +1 a crest, -1 a trough
    int id = 0;
};

}  // namespace pello
