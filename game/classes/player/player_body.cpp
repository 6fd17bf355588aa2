// The movement step of PlayerCharacter and the body rules that do not belong to one move:
// the ground test and its failsafe, gravity and resistances, horizontal control, the wall
// and ceiling stop, the move with its slope re-move, and the locked behaviour.

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/window_warp.h"
#include "game/classes/player/player_character.h"
#include "game/classes/player/player_constants.h"

namespace pello {

using namespace player;

// The order is part of the game's feel: each step sees what the steps before it changed.
void PlayerCharacter::movement_step() {
    pack.stale = true;
    ground_test();
    invulnerability_step();
    buffers_and_timers();
    dive_recovery();
    rollout_step();
    crouch_recovery();
    if (state == TRIPLE_JUMP) {
        triple_jump_step();
    } else if (state == BACKFLIP) {
        backflip_step();
    }
    hurt_recovery();
    if (just_pressed("switch_aquapak")) switch_aquapak();
    if (swim.swimming) {
        pack.water = std::max(pack.water, 100.0);
        pack.power = 100;
    }
    if (jump.coyote_frames > 0) {
        coyote_behaviour();
    } else {
        if (!swim.swimming) airborne_pose_update();
        if (get_walk_direction() == 0) vel.x = resist(vel.x, 0, 1.001);
    }
    spin_step();
    if (bouncing) {
        bounce_step();
    } else {
        apply_gravity();
        if (swim.swimming) {
            swim_stroke();
        } else if (held("jump")) {
            if (jump.coyote_frames > 0) {
                jump_start();
            } else if (jump.jump_vary_frames > 0 && state == NEUTRAL) {
                vel.y -= JUMP_HOLD;
            }
        }
    }
    horizontal_control();
    if (swim.swimming) swim_drag();
    aquapak_step();
    dive_step();
    pound_step();
    wall_and_ceiling_stop();
    move_body();
    if (state == POUND && is_on_floor()) vel.x = 0;
}

bool PlayerCharacter::ground_failsafe_condition() const {
    return vel.y < 0 || is_on_floor() || aquapak_spraying_rising(true) ||
           (state == POUND && pound_state == POUND_SPIN) || state == HURT || swim.swimming || bouncing ||
           !area_touches_solid(ground_failsafe_);
}

bool PlayerCharacter::get_ground_state() const {
    return is_on_floor() || (!ground_failsafe_condition() && ground_failsafe_timer >= GROUND_FAILSAFE_THRESHOLD);
}

void PlayerCharacter::ground_test() {
    if (cancel_ground) {
        grounded = false;
        cancel_ground = false;
    } else {
        // The raw ground test with the condition worked out once: it queries an area.
        const bool failsafe = ground_failsafe_condition();
        if (failsafe) ground_failsafe_timer = 0;
        grounded = is_on_floor() || (!failsafe && ground_failsafe_timer >= GROUND_FAILSAFE_THRESHOLD);
    }
    ground_except = grounded;
}

void PlayerCharacter::coyote_behaviour() {
    jump.double_anim_cancel = false;
    jump.double_jump_frames = std::max(jump.double_jump_frames - 1, 0);
    if (jump.double_jump_frames == 0) jump.double_jump_state = 0;
    if (!grounded) return;
    pound_landing();
    vel.y = 0;
    if (swim.swimming) {
        if (state == DIVE) vel.x = resist(vel.x, 0.2, 1.02);
    } else {
        ground_friction();
    }
    if (state == TRIPLE_JUMP || state == BACKFLIP) {
        switch_state(NEUTRAL);
        body_rotation = 0;
    }
    if (!held("dive")) {
        if (state == DIVE && std::abs(vel.x) < 1 && !dive.dive_resetting) reset_dive();
        if (state == CROUCH && !dive.crouch_resetting) reset_crouch();
    }
}

void PlayerCharacter::ground_friction() {
    // The first grounded step after a jump brakes twice as hard.
    const int times = jump.double_jump_frames >= 7 ? 2 : 1;
    for (int i = 0; i < times; ++i) {
        if (state == DIVE) {
            vel.x = resist(vel.x, 0.2, 1.02);
            if (!dive.dive_resetting) dive_slope_update();
        } else {
            vel.x = resist(vel.x, 0.3, 1.15);
        }
    }
}

void PlayerCharacter::apply_gravity() {
    if (state == POUND && pound_state == POUND_SPIN) {
        vel = Vector2();  // the pound hangs in the air
        return;
    }
    double t = vel.y;
    if (state == POUND && pound_state == POUND_FALL) {
        t += 0.814;
    } else if (swim.swimming) {
        if (!held("spin")) t += GRAV / 3;  // holding spin in water suspends gravity
    } else {
        t += GRAV;
    }
    if (!grounded) t = swim.swimming ? water_resistance(t) : air_resistance(t);
    vel.y += (t - vel.y) * FPS_MOD;
}

double PlayerCharacter::air_resistance(double t) {
    if (t > 0) t = resist(t, 0.2, 1.05);
    t = resist(t, 0, 1.001);
    if (state == SPIN) t = resist(t, 0.1, 1.03);
    vel.x = resist(vel.x, 0, 1.001);
    return t;
}

double PlayerCharacter::water_resistance(double t) {
    t = resist(t, 0.05, 1.01);
    t = resist(t, 0.2, 1.05);
    t = resist(t, 0, 1.001);
    vel.x = resist(vel.x, 0, 1.001);
    if (get_walk_direction() == 0 || state == DIVE) vel.x = resist(vel.x, 0, 1.001);
    return t;
}

void PlayerCharacter::horizontal_control() {
    const int d = get_walk_direction();
    if (d == 0 || pound_state == POUND_SPIN || (state == CROUCH && !dive.crouch_resetting)) return;
    if (state & (NEUTRAL | SPIN | TRIPLE_JUMP | ROLLOUT)) facing_direction = d;
    const bool ground_control =
        !swim.swimming && (grounded || ((state & (ROLLOUT | BACKFLIP | DIVE | NEUTRAL)) && ground_except));
    if (ground_control) {
        if (state == POUND) {
            vel.x = 0;
        } else if (state != DIVE) {
            vel.x += d * WALK_ACCEL;
        }
        return;
    }
    // Air control pulls toward AIR_ACCEL in the held direction and never pushes beyond it.
    const double c = d * std::max((AIR_ACCEL - d * vel.x) / (AIR_SPEED_CAP / (3 * FPS_MOD)), 0.0);
    if (state & (TRIPLE_JUMP | SPIN | BACKFLIP | HURT)) {
        vel.x += c / (1.5 / FPS_MOD);
    } else if (state & (DIVE | ROLLOUT)) {
        vel.x += c / (8 / FPS_MOD);
    } else if (state == POUND) {
        vel.x += c / (2 / FPS_MOD);
    } else {
        vel.x += c;
    }
}

bool PlayerCharacter::wall_still_blocks() const {
    if (!is_on_wall()) return false;
    if (!shoved_by_.is_valid()) return true;
    // The enemy that shoved the player is passed through while HURT: a wall contact the last
    // move made against it (walking into it) must not turn the shove round.
    for (int i = 0; i < get_slide_count(); ++i) {
        const KinematicCollision& contact = get_slide_collision(i);
        const bool wall = std::abs(contact.collision_normal.y) < std::cos(FLOOR_MAX_ANGLE + 0.01);
        if (wall && contact.collider_id != shoved_by_.value) return true;
    }
    return false;
}

void PlayerCharacter::wall_and_ceiling_stop() {
    const int whole = int(vel.x);  // truncated: below 1 pixel per step a wall does not stop the body
    if (wall_still_blocks() && whole != 0) {
        if (get_walk_direction() != (whole > 0 ? 1 : -1)) {
            vel.x = -vel.x * WALL_BOUNCE;
        } else {
            vel.x = 0;
        }
    }
    if (is_on_ceiling()) vel.y = std::max(vel.y, 0.1);
}

void PlayerCharacter::move_body() {
    const bool no_snap = !grounded || just_pressed("jump") || jump.jump_buffer_frames > 0 ||
                         (state & (ROLLOUT | HURT)) || aquapak_spraying_rising() || (swim.swimming && held("semi"));
    const Vector2 snap = no_snap ? Vector2() : Vector2(0, SNAP_LENGTH);
    const Vector2 up(0, -1);
    const Vector2 before = get_global_position();
    move_and_slide_with_snap(vel * 60.0, snap, up, true, MAX_SLIDES, FLOOR_MAX_ANGLE);
    const Vector2 s = get_global_position() - before;
    if (std::abs(s.y) < 0.5 && vel.y > 0 && !is_on_floor() && area_touches_solid(ground_failsafe_)) {
        ground_failsafe_timer = std::min(ground_failsafe_timer + 1, GROUND_FAILSAFE_THRESHOLD);
    }
    // A slope takes horizontal distance away; moving right, the move is made again with the
    // horizontal speed scaled up to restore it. Moves to the left are left as they are.
    if (s.x >= 0.5 && is_on_floor()) {
        set_global_position(before);
        move_and_slide_with_snap(Vector2(vel.x * 60.0 * (vel.x / s.x), vel.y * 60.0), snap, up, true, MAX_SLIDES,
                                 FLOOR_MAX_ANGLE_REMOVE);
    }
}

void PlayerCharacter::locked_step() {
    Vector2 p = get_global_position();
    if (std::isfinite(read_pos_x)) {
        p.x = read_pos_x + (p.x - read_pos_x) * 0.75;
        set_global_position(p);
    }
    if (std::isfinite(collect_pos_final.x) && std::isfinite(collect_pos_final.y)) {
        const double t = std::sin(std::min(collect_frames / 230.0, 1.0) * PI / 2);
        set_global_position(collect_pos_init + (collect_pos_final - collect_pos_init) * t);
        ++collect_frames;
        if (collect_frames >= 310) {
            // The glide is over: the shine's end screen offers to watch the run again or to go
            // on. Without one, back to the lobby in front of the course's door (the title from a
            // room of no course).
            if (Singleton* s = Singleton::of(*this)) {
                if (Node* end = s->get_node_or_null("ShineEnd")) {
                    end->call("open");
                } else {
                    auto* window_warp = object_cast<WindowWarp>(s->get_node_or_null("WindowWarp"));
                    auto* progress = ProgressKeeper::of(*this);
                    const auto [scene, spot] = progress
                                                   ? progress->after_shine()
                                                   : std::pair<std::string, Vector2>{"scenes/menus/title/title", {}};
                    if (window_warp) window_warp->warp(Variant(spot), scene, 40);
                }
            }
        }
    }
}

}  // namespace pello
