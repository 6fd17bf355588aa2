/*
 * Steers a fish through one of three modes per physics step: thrown after a strike, swimming while
 * its water count is above zero, or flopping on land. The mode sets vel, the strike and hitbox
 * checks follow, and one move_and_slide applies the result. Signals feed it: the alert area keeps
 * a list of body ids that decides between chasing and drifting, and leaving water sets an upward
 * speed. vel is in pixels per step, with y growing downward.
 */
#include "game/classes/entity/enemy/glubfin/glubfin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/physics/area_2d.h"
#include "engine/render/animated_sprite.h"

namespace pello {

namespace {

// The angle from `from` to `to` the shortest way round, in (-pi, pi].
double angle_between(double from, double to) {
    // fmod keeps the sign of its dividend, so d lies between -2 pi and 2 pi and one correction is
    // enough: from 3 to -3 gives -6, which becomes about 0.28.
    double d = std::fmod(to - from, 2 * std::numbers::pi);
    if (d > std::numbers::pi) d -= 2 * std::numbers::pi;
    if (d <= -std::numbers::pi) d += 2 * std::numbers::pi;
    return d;
}

double sign_of(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

void Glubfin::bind(ClassBinder<Glubfin>& b) {
    b.field("idle_time", &Glubfin::idle_time, PropertyUsage::NONE)
        .field("_alert_area_path", &Glubfin::_alert_area_path)
        .method("_on_AlertArea_body_entered", &Glubfin::_on_AlertArea_body_entered)
        .method("_on_AlertArea_body_exited", &Glubfin::_on_AlertArea_body_exited)
        .method("_on_WaterCheck_left", &Glubfin::_on_WaterCheck_left);
}

void Glubfin::_preempt_all_node_readies() {
    EntityEnemy::_preempt_all_node_readies();
    alert_area = _preempt_node_ready(alert_area, _alert_area_path);
}

void Glubfin::_connect_signals() {
    EntityEnemy::_connect_signals();
    _connect_node_signal_if_exists(alert_area, "body_entered", this, "_on_AlertArea_body_entered");
    _connect_node_signal_if_exists(alert_area, "body_exited", this, "_on_AlertArea_body_exited");
    // Connected after the entity's own count, so the count is already down when it leaps.
    _connect_node_signal_if_exists(water_check, "area_exited", this, "_on_WaterCheck_left");
    if (sprite) sprite->connect("animation_finished", this, [this](const Array&) { on_animation_finished(); });
}

// Ids are looked up afresh on each call, so a body freed while still listed is skipped instead of
// leaving a dangling pointer.
std::vector<Node2D*> Glubfin::get_follow_targets() const {
    std::vector<Node2D*> alive;
    for (ObjectId id : follow_targets_) {
        if (auto* body = ObjectDB::get_as<Node2D>(id)) alive.push_back(body);
    }
    return alive;
}

void Glubfin::_physics_step() {
    if (struck) {
        // A throw of (10, -1) has length 10.05 and first drops below 0.5, where it rounds to 0, on
        // the 29th damping, if nothing else changes vel.
        vel *= STRUCK_DAMPING;
        if (sprite) sprite->set_rotation(sprite->get_rotation() + vel.length() * sign_of(vel.x) * STRUCK_SPIN);
        if (std::round(vel.length()) == 0) {
            enemy_die();
            return;
        }
    } else if (_water_bodies > 0) {
        const std::vector<Node2D*> targets = get_follow_targets();
        if (!targets.empty()) {
            chase(targets.front());
        } else {
            drift();
        }
    } else {
        flop();
    }
    // Strikes are tested after the mode has set vel, so a fresh throw replaces the swim or flop
    // speed in this same step's move.
    if (hurtbox_strike) {
        for (CollisionObject2D* body : hurtbox_strike->get_overlapping_bodies()) {
            if (_strike_check(body)) _hurt_struck(body);
        }
    }
    hitbox_check();
    move_and_slide(vel * 60.0, Vector2(0, -1));
}

void Glubfin::chase(Node2D* target) {
    if (sprite && sprite->get_animation() == "idle") play("notice");
    const Vector2 to = target->get_global_position() - get_global_position();
    const double length = to.length();
    const Vector2 dir = length > 0 ? to / length : Vector2();
    vel = dir * SPEED;
    const double angle = std::atan2(dir.y, dir.x);
    const bool left = target->get_global_position().x < get_global_position().x;
    if (left != mirror && sprite) sprite->set_rotation(-sprite->get_rotation());
    mirror = left;
    // A mirrored picture already points left, so half a turn comes off: a target straight to the
    // left has angle pi and gives rotation 0.
    turn_toward(left ? angle - std::numbers::pi : angle);
}

void Glubfin::drift() {
    if (sprite && sprite->get_animation() == "chase") play("calmdown");
    vel.y *= CALM_DAMPING;
    if (sprite) sprite->set_flip_v(false);
    turn_toward(0);
    ++idle_time;
    // Steps 1 to 240 push right and 241 to 480 push left, then the count restarts. Reversing from
    // 0.25 to -0.25 takes about 20 steps.
    if (idle_time <= DRIFT_HALF) {
        mirror = false;
        vel.x = std::min(vel.x + DRIFT_ACCEL, DRIFT_SPEED);
    } else {
        mirror = true;
        vel.x = std::max(vel.x - DRIFT_ACCEL, -DRIFT_SPEED);
        if (idle_time >= 2 * DRIFT_HALF) idle_time = 0;
    }
    if (is_on_wall()) {
        // Skips to the half that leads away from the wall. The push-off of 1 pixel per step lasts
        // one move; the clamp in the next drift step cuts it to 0.25.
        idle_time = vel.x > 0 ? DRIFT_HALF + 1 : 0;
        vel.x = -sign_of(vel.x);
    }
}

void Glubfin::flop() {
    play("idle");
    vel.y = std::min(vel.y + LAND_GRAVITY, LAND_TERMINAL);
    if (is_on_floor()) {
        vel.y = -FLOP_RISE;
        vel.x = random_.randf_range(-1, 1);
    }
    turn_toward(0);
    mirror = vel.x < 0;
}

void Glubfin::turn_toward(double angle) {
    if (!sprite) return;
    const double r = sprite->get_rotation();
    sprite->set_rotation(r + angle_between(r, angle) * TURN_SHARE);
}

void Glubfin::play(const std::string& animation) {
    if (sprite) sprite->play(animation);
}

void Glubfin::on_animation_finished() {
    if (!sprite) return;
    if (sprite->get_animation() == "notice") play("chase");
    else if (sprite->get_animation() == "calmdown") play("idle");
}

void Glubfin::_hurt_struck(Object* body) {
    if (sfx_struck) sfx_struck->play();
    play("death");
    struck = true;
    auto* node = object_cast<Node2D>(body);
    const double dx = node ? node->get_global_position().x - get_global_position().x : 0;
    // The throw goes away from the striking body; at equal x, or without a Node2D, vel.x stays as
    // it was.
    if (dx < 0) vel.x = STRUCK_SPEED;
    if (dx > 0) vel.x = -STRUCK_SPEED;
    vel.y = -STRUCK_RISE;
}

void Glubfin::_on_AlertArea_body_entered(Object* body) {
    if (auto* node = object_cast<Node2D>(body)) follow_targets_.push_back(node->get_instance_id());
}

void Glubfin::_on_AlertArea_body_exited(Object* body) {
    if (!body) return;
    std::erase(follow_targets_, body->get_instance_id());
    // The drift carries on the way the fish faces.
    idle_time = mirror ? DRIFT_HALF + 1 : 0;
}

// Only flop carries this speed on as a leap; if the water count is still above zero, chase
// overwrites it and drift damps it.
void Glubfin::_on_WaterCheck_left(Object* /*area*/) { vel.y = -LEAP_SPEED; }

}  // namespace pello
