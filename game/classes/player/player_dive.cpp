// Dive, crouch and slide. "dive" in the air lunges forward; on the ground it starts a belly
// slide (state DIVE while grounded) or, nearly still, a crouch. Both stand back up over 8
// steps once "dive" is let go (and, for the slide, once it has slowed below 1 px/step).
// Jumping out of them (backflip, rollout) is in player_jump.cpp.

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "game/classes/player/player_character.h"
#include "game/classes/player/player_constants.h"

namespace pello {

using namespace player;

bool PlayerCharacter::is_diving(bool rollout_counts) const {
    return state == DIVE || (rollout_counts && state == ROLLOUT);
}

void PlayerCharacter::reset_dive() {
    body_rotation = 0;
    dive.dive_resetting = true;
    dive.dive_reset_frames = 0;
}

void PlayerCharacter::reset_crouch() {
    dive.crouch_resetting = true;
    dive.crouch_reset_frames = 0;
}

bool PlayerCharacter::backflip_possible() const {
    const int d = get_walk_direction();
    return (d != 0 && d == -facing_direction) || state == CROUCH;
}

// Standing up from a dive: the body turns a quarter back upright over 8 steps.
// Standing up under a low ceiling would push the grown hit box into the floor and wedge the
// body for good, so a body that cannot stand keeps lying or crouching until it can.
bool PlayerCharacter::can_stand_up() const {
    PhysicsWorld* world = get_world();
    if (!world) return true;
    RectangleShape2D standing;
    // A little smaller than the hit box, so the floor the body rests on does not count.
    constexpr double SKIN = 0.5;
    standing.set_extents(HITBOX_STANDING_EXTENTS - Vector2(SKIN, SKIN));
    const Transform2D at = Transform2D::translation(get_global_position() + HITBOX_STANDING_CENTRE);
    return world->intersect_shape(standing, at, 1, get_collision_mask()).empty();
}

void PlayerCharacter::dive_recovery() {
    if (state == ROLLOUT || !dive.dive_resetting) return;
    if (dive.dive_reset_frames + 1 >= DIVE_RESET_TIME && !can_stand_up()) return;
    ++dive.dive_reset_frames;
    body_rotation = -dive.dive_reset_frames * (PI / 2) / DIVE_RESET_TIME * facing_direction;
    if (dive.dive_reset_frames >= 4) body_rotation += PI / 2 * facing_direction;
    if (dive.dive_reset_frames >= DIVE_RESET_TIME) {
        dive.dive_resetting = false;
        switch_state(NEUTRAL);
        body_rotation = 0;
    }
}

// Pressing "dive" again while standing up from a crouch keeps the crouch.
void PlayerCharacter::crouch_recovery() {
    if (state != CROUCH || !dive.crouch_resetting) return;
    if (held("dive")) {
        dive.crouch_resetting = false;
        return;
    }
    if (dive.crouch_reset_frames + 1 >= CROUCH_RESET_TIME && !can_stand_up()) return;
    if (++dive.crouch_reset_frames >= CROUCH_RESET_TIME) {
        dive.crouch_resetting = false;
        switch_state(NEUTRAL);
    }
}

bool PlayerCharacter::dive_slope_angle(double& angle) const {
    if (!dive_angling_ || !dive_angling_->is_colliding()) return false;
    angle = dive_angling_->get_collision_normal().angle() + PI / 2;
    return true;
}

void PlayerCharacter::dive_step() {
    if (!held("dive")) return;
    const bool pressed = just_pressed("dive");
    const bool eligible = (state & (TRIPLE_JUMP | NEUTRAL | BACKFLIP)) || (pressed && state == SPIN) ||
                          (pressed && state == ROLLOUT && facing_direction != jump.frontflip_direction);
    // In water only the floor of the pool allows a dive.
    if (!eligible || (swim.swimming && !grounded)) return;

    if (!swim.swimming && jump.coyote_frames > 0 && held("jump") && std::abs(vel.x) > 1) {
        action_rollout();
        jump.double_jump_state = 0;
        return;
    }
    const bool late_backflip = state == BACKFLIP && std::abs(body_rotation) > 3 * PI / 2;
    if (!(state & (NEUTRAL | SPIN | TRIPLE_JUMP)) && !late_backflip) return;
    if (grounded && vel.y < 0) return;

    if (!grounded) {
        dive.gp_dive_timer = GP_DIVE_TIME;
        off_ground();
        if (state != TRIPLE_JUMP) play_sfx("voice", "dive");
        // Out of a backflip the push is doubled; above DIVE_VEL it brakes instead.
        const double m = state == BACKFLIP ? 2 : 1;
        vel.x += (DIVE_VEL - std::abs(vel.x) / FPS_MOD) / 5 * m * facing_direction;
        if (state == NEUTRAL) {
            vel.y = std::max(-3.0, vel.y + 3 * FPS_MOD);
        } else {
            vel.y += 3 * FPS_MOD;
        }
    }
    if (grounded && std::abs(vel.x) <= CROUCH_SPEED) {
        switch_state(CROUCH);
        dive.crouch_resetting = false;
        dive.crouch_reset_frames = 0;
        return;
    }
    const bool was_grounded = grounded;
    switch_state(DIVE);
    double angle = 0;
    if (was_grounded && dive_slope_angle(angle)) body_rotation = angle;
    jump.double_jump_state = 0;
    dive.dive_resetting = false;
    dive.dive_reset_frames = 0;
}

// Part of the ground friction of a sliding dive: the body follows the slope under it.
void PlayerCharacter::dive_slope_update() {
    double angle = 0;
    if (dive_slope_angle(angle)) {
        body_rotation = lerp_angle(body_rotation, angle, 0.5);
    } else if (solid_floors > 0) {
        body_rotation = PI / 2;
    }
}

// In the air a dive turns halfway toward the direction it travels.
void PlayerCharacter::dive_airborne_pose() {
    if (state != DIVE) return;
    double target = vel.angle();
    if (facing_direction < 0) target += PI;
    body_rotation = lerp_angle(body_rotation, target, 0.5);
}

}  // namespace pello
