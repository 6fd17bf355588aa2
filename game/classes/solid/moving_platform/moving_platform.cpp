/*
 * Carries riders by comparing the platform's global position with the one stored at the previous
 * call and shifting each riding body by the difference.
 */
#include "game/classes/solid/moving_platform/moving_platform.h"

#include "engine/core/class_binder.h"
#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/ride_area/ride_area.h"

namespace pello {

void MovingPlatform::bind(ClassBinder<MovingPlatform>& b) { b.field("prev_position", &MovingPlatform::prev_position); }

RideArea* MovingPlatform::ride_area() const { return object_cast<RideArea>(get_node_or_null("RideArea")); }

void MovingPlatform::_ready() { prev_position = get_global_position(); }

void MovingPlatform::_physics_process(double /*delta*/) { carry_riders(); }

void MovingPlatform::carry_riders() {
    Vector2 now = get_global_position();
    Vector2 moved = now - prev_position;
    // Stored before the early return, so a step with no ride area does not add its move to a later
    // one.
    prev_position = now;
    RideArea* area = ride_area();
    if (!area || moved == Vector2()) return;
    for (KinematicBody2D* body : area->get_riding_bodies()) {
        body->set_global_position(body->get_global_position() + moved);
    }
}

}  // namespace pello
