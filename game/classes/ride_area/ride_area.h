#pragma once
// RideArea: an overlap area a little larger than its solid, telling which bodies stand on it.
//
// A rider is a kinematic body inside the area that is on the floor; a body with a feet
// sensor (the player's `feet_area`) must also have that sensor inside the area, so a player
// pressed against the solid's side or standing on neighbouring ground is not taken along.
// The solids that move (circling platforms, rotating blocks, tipping logs) carry their riders
// themselves through this list: they are static bodies moved by position, so nothing else
// carries what stands on them and nothing is moved twice.

#include <vector>

#include "engine/physics/area_2d.h"

namespace pello {

class KinematicBody2D;

class RideArea : public Area2D {
    PELLO_CLASS(RideArea, Area2D)
public:
    // The player's layer: its body and its feet sensor both sit on bit 1.
    static constexpr uint32_t PLAYER_LAYER = 1u << 1;

    RideArea();
    static void bind(ClassBinder<RideArea>& b);

    std::vector<KinematicBody2D*> get_riding_bodies() const;
    bool has_rider() const;
};

}  // namespace pello
