/*
 * Runs a log through waiting for a rider, shaking, falling and fading, with `falling`, `wait_time`
 * and `time_falling` marking how far it has come. Each physics step does the work of one phase,
 * and no phase is returned to. The setter and `_ready` share `apply_disabled`, while the water
 * signal and the fade both clear the collision layer.
 */
#include "game/classes/solid/log_fall/log_fall.h"

#include <string>

#include "engine/core/class_binder.h"
#include "engine/core/hash.h"
#include "engine/core/scene_tree.h"
#include "engine/math/math_funcs.h"
#include "engine/physics/area_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/sprite.h"
#include "game/classes/global/singleton.h"
#include "game/classes/ride_area/ride_area.h"

namespace pello {

void LogFall::bind(ClassBinder<LogFall>& b) {
    b.property("disabled", &LogFall::get_disabled, &LogFall::set_disabled)
        .field("wait_time", &LogFall::wait_time)
        .field("lifetime", &LogFall::lifetime)
        .field("vel", &LogFall::vel)
        .field("falling", &LogFall::falling)
        .field("time_falling", &LogFall::time_falling)
        .method("_on_WaterCheck_area_entered", &LogFall::_on_WaterCheck_area_entered);
}

Node2D* LogFall::picture() const { return object_cast<Node2D>(get_node_or_null("Sprite")); }

RideArea* LogFall::ride_area() const { return object_cast<RideArea>(get_node_or_null("RideArea")); }

void LogFall::set_disabled(bool value) {
    disabled = value;
    // Before the log is in the tree the value is only stored; `_ready` applies it to the collision
    // layer and the ride area.
    if (is_inside_tree()) apply_disabled();
}

void LogFall::apply_disabled() {
    set_collision_layer_bit(0, !disabled);
    if (RideArea* area = ride_area()) area->set_monitoring(!disabled);
}

void LogFall::_ready() {
    Vector2 p = get_position();
    rng.seed(hash_text(std::to_string(p.x + p.y * PI)));
    apply_disabled();
    if (auto* water = object_cast<Area2D>(get_node_or_null("WaterCheck"))) {
        water->connect("area_entered", this, "_on_WaterCheck_area_entered");
    }
}

void LogFall::_on_WaterCheck_area_entered(Object* /*area*/) { set_collision_layer(0); }

bool LogFall::is_on_screen() const {
    Camera2D* camera = Camera2D::current_of(get_tree(), nullptr);
    // With no camera there is no view to leave, so the log counts as visible and is not removed
    // for being off screen.
    if (!camera) return true;
    Vector2 half = Vector2(Singleton::DEFAULT_SIZE.x, Singleton::DEFAULT_SIZE.y) / 2 + Vector2(SCREEN_MARGIN, SCREEN_MARGIN);
    Vector2 from_centre = (get_global_position() - camera->get_camera_screen_center()).abs();
    return from_centre.x <= half.x && from_centre.y <= half.y;
}

void LogFall::_physics_process(double /*delta*/) {
    if (disabled) return;
    if (!falling) {
        RideArea* area = ride_area();
        // A rider is needed only to start the fall; stepping off afterwards does not stop it.
        if (!area || !area->has_rider()) return;
        falling = true;
        area->set_monitoring(false);
        area->queue_free();
    }
    Node2D* sprite = picture();
    if (wait_time > 0) {
        wait_time -= 1;
        if (sprite) {
            // Drawn in two statements to fix which value is x and which is y. Draws of 0 and 2 put
            // the picture at (-1, 1); the log's own position, and so its collision, stays still.
            double a = double(rng.randi_range(0, JITTER));
            double b = double(rng.randi_range(0, JITTER));
            sprite->set_position(Vector2(a - 1, b - 1));
        }
        return;
    }
    if (sprite) sprite->set_position(Vector2());
    // From rest the speed reaches 3.91 after 23 steps; that is above 3.83, so the next step sets
    // exactly 4 instead of overshooting.
    if (vel.y <= MAX_SPEED - GRAVITY) vel.y += GRAVITY;
    else vel.y = MAX_SPEED;
    set_position(get_position() + vel);
    time_falling += 1;
    if (time_falling > lifetime) {
        Color tint = get_modulate();
        tint.a -= FADE_STEP;
        set_modulate(tint);
        set_collision_layer(0);
    }
    // The test is below zero, not at zero: from full opacity eight fades of 0.125 reach exactly 0
    // and the ninth removes the log.
    if (!is_on_screen() || get_modulate().a < 0) queue_free();
}

}  // namespace pello
