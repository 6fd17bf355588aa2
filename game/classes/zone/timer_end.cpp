/*
 * Checks its overlapping bodies on each physics step and clears the timer's running flag as soon
 * as one of them is grounded.
 */
#include "game/classes/zone/timer_end.h"

#include "engine/core/class_binder.h"
#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/speedrun_timer.h"

namespace pello {

TimerEnd::TimerEnd() {
    set_collision_layer(0);
    set_collision_mask(PLAYER_LAYER);
}

void TimerEnd::bind(ClassBinder<TimerEnd>& b) { b.method("has_grounded_body", &TimerEnd::has_grounded_body); }

bool TimerEnd::has_grounded_body() const {
    for (CollisionObject2D* object : get_overlapping_bodies()) {
        // Overlaps that are not a KinematicBody2D are passed over, and one grounded body is
        // enough.
        auto* body = object_cast<KinematicBody2D>(object);
        if (body && body->is_on_floor()) return true;
    }
    return false;
}

void TimerEnd::_physics_process(double /*delta*/) {
    if (!has_grounded_body()) return;
    Singleton* singleton = Singleton::of(*this);
    SpeedrunTimer* timer = singleton ? singleton->timer() : nullptr;
    // Clearing it again on later steps changes nothing.
    if (timer) timer->running = false;
}

}  // namespace pello
