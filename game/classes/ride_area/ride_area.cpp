/*
 * Works out the riders from the current overlaps on every call and keeps no list between calls, so
 * has_rider() costs a full query too.
 */
#include "game/classes/ride_area/ride_area.h"

#include "engine/core/class_binder.h"
#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/player/player_character.h"

namespace pello {

RideArea::RideArea() {
    // The area occupies no layer itself and only looks for bodies on the player's.
    set_collision_layer(0);
    set_collision_mask(PLAYER_LAYER);
}

void RideArea::bind(ClassBinder<RideArea>& b) { b.method("has_rider", &RideArea::has_rider); }

std::vector<KinematicBody2D*> RideArea::get_riding_bodies() const {
    std::vector<KinematicBody2D*> riders;
    if (!is_monitoring()) return riders;
    for (CollisionObject2D* object : get_overlapping_bodies()) {
        auto* body = object_cast<KinematicBody2D>(object);
        if (!body || !body->is_on_floor()) continue;
        if (auto* player = object_cast<PlayerCharacter>(body)) {
            Area2D* feet = player->feet_area();
            // Without a feet sensor the floor test alone decides.
            if (feet && !overlaps_area(feet)) continue;
        }
        riders.push_back(body);
    }
    return riders;
}

bool RideArea::has_rider() const { return !get_riding_bodies().empty(); }

}  // namespace pello
