// Jumps, the jump chain, the somersaults, the rollout and the bounce off an enemy.

#include <cmath>

#include "game/classes/player/player_character.h"
#include "game/classes/player/player_constants.h"

namespace pello {

using namespace player;

void PlayerCharacter::buffers_and_timers() {
    sign_frames = std::max(sign_frames - 1, 0);
    // Refilled while grounded and counted down otherwise, which leaves a few steps for a jump
    // after walking off an edge.
    jump.coyote_frames = grounded ? COYOTE_TIME : std::max(jump.coyote_frames - 1, 0);
    dive.gp_dive_timer = std::max(dive.gp_dive_timer - 1, 0);
    if (held("jump")) {
        // Counting down before the press is tested lets a new press start at the full 6. Holding
        // the button does not refill it, and letting go empties it.
        jump.jump_buffer_frames = std::max(jump.jump_buffer_frames - 1, 0);
        if (just_pressed("jump")) jump.jump_buffer_frames = JUMP_BUFFER_TIME;
    } else {
        jump.jump_buffer_frames = 0;
    }
    // Rests at -1, so 0 lasts for a single step.
    jump.jump_vary_frames = std::max(jump.jump_vary_frames - 1, -1);
}

// "jump" is held with coyote time left. From a dive or a crouch holding is enough; every
// other jump needs a fresh (buffered) press.
void PlayerCharacter::jump_start() {
    if (state == DIVE || state == CROUCH) {
        // Tested before the rollout, so steering against the facing wins even in a fast slide. A
        // crouch always passes this test.
        if (backflip_possible()) {
            action_backflip();
        } else if (state == DIVE && !dive.dive_resetting && std::abs(vel.x) >= 1 && !is_on_wall()) {
            action_rollout();
        }
        return;
    }
    if (jump.jump_buffer_frames > 0 && (state & (NEUTRAL | BACKFLIP | ROLLOUT | TRIPLE_JUMP | SPIN))) action_jump();
}

void PlayerCharacter::action_jump() {
    // Emptied so that one press gives one jump.
    jump.jump_buffer_frames = 0;
    jump.jump_vary_frames = JUMP_VARY_TIME;
    jump.double_jump_frames = DOUBLE_JUMP_TIME;
    off_ground();
    // The chain picks the strength: about 5.33, 6.67 and then 8 px/step upward.
    switch (jump.double_jump_state) {
        case 0:
            switch_state(NEUTRAL);
            play_sfx("voice", "jump1");
            vel.y = -JUMP_VEL_1;
            jump.double_jump_state = 1;
            break;
        case 1:
            switch_state(NEUTRAL);
            vel.y = -JUMP_VEL_2;
            play_sfx("voice", "jump2");
            jump.double_jump_state = 2;
            break;
        default:
            if (std::abs(vel.x) > TRIPLE_JUMP_DEADZONE) {
                switch_state(TRIPLE_JUMP);
                // The triple jump ends the chain, so the next jump is a first jump again.
                jump.double_jump_state = 0;
                jump.triple_flip_frames = 0;
                jump.frontflip_direction = facing_direction;
                vel.y = -JUMP_VEL_3;
                // Adds speed in the direction of travel: at 4 px/step the gain is (4 + 8) / 5 x
                // 0.533 = 1.28, giving 5.28.
                vel.x += (vel.x + 15 * FPS_MOD * sign(vel.x)) / 5 * FPS_MOD;
                play_sfx("voice", "jump3");
            } else {
                // Too slow for a triple jump: another second jump, and the chain stays at 2.
                vel.y = -JUMP_VEL_2;
                play_sfx("voice", "jump2");
            }
            break;
    }
    move_up_by(JUMP_LIFT);
}

void PlayerCharacter::move_up_by(double pixels) { move_and_collide(Vector2(0, -pixels)); }

void PlayerCharacter::action_backflip() {
    off_ground();
    switch_state(BACKFLIP);
    // The smaller value is the faster rise: the flip gives about -6.67, but a body already rising
    // at -8 keeps its speed.
    vel.y = std::min(-JUMP_VEL_1 - 2.5 * FPS_MOD, vel.y);
    // Pushes against the facing, less the faster the body moves: 3.2 px/step from standing, about
    // 2.77 at 4 px/step.
    vel.x += (30 - std::abs(vel.x)) / (5 / FPS_MOD) * -facing_direction;
    // A recovery left running would go on in dive_recovery, which pauses only for a rollout, and
    // would turn the body and end the flip early.
    dive.dive_resetting = false;
    dive.crouch_resetting = false;
    jump.backflip_flip_frames = 0;
    jump.frontflip_direction = facing_direction;
    // The same take-off lift as the other jumps: a backflip from standing rises about 84 px.
    move_up_by(JUMP_LIFT);
}

void PlayerCharacter::action_rollout() {
    off_ground();
    switch_state(ROLLOUT);
    vel.y = std::min(-JUMP_VEL_1 / 1.5, vel.y);
    // dive_step compares this with the facing: a new press of "dive" breaks a rollout only after
    // the player has turned around.
    jump.frontflip_direction = facing_direction;
    // A rollout left early (by a spin, a dive or a pound) keeps its count; start afresh.
    dive.rollout_frames = 0;
}

void PlayerCharacter::triple_jump_step() {
    ++jump.triple_flip_frames;
    const int turns = pack.current_nozzle == 0 ? 2 : 1;
    const double progress = 1.0 - double(jump.triple_flip_frames) / TRIPLE_FLIP_TIME;
    // Fast at first, slow at the end: at frame 27 of 54 progress is 0.5, and 1 - 0.0625 = 0.9375
    // of the rotation is done.
    body_rotation = facing_direction * turns * TAU * (1 - progress * progress * progress * progress);
    if (jump.triple_flip_frames >= TRIPLE_FLIP_TIME) {
        switch_state(NEUTRAL);
        body_rotation = 0;
    }
}

void PlayerCharacter::backflip_step() {
    ++jump.backflip_flip_frames;
    // A quarter sine wave eases the turn out: frame 18 of 36 is at 0.71 of a turn. dive_step reads
    // this angle and allows a dive past three quarters, from frame 20 on, so a change to the curve
    // moves that moment.
    body_rotation = -facing_direction * TAU * std::sin(double(jump.backflip_flip_frames) / BACKFLIP_FLIP_TIME * PI / 2);
    if (jump.backflip_flip_frames >= BACKFLIP_FLIP_TIME) {
        switch_state(NEUTRAL);
        body_rotation = 0;
    }
}

void PlayerCharacter::rollout_step() {
    if (state != ROLLOUT) return;
    ++dive.rollout_frames;
    // An even 20 degrees per step; landing cuts the turn short.
    body_rotation = dive.rollout_frames * TAU / ROLLOUT_TIME * facing_direction;
    if (dive.rollout_frames >= ROLLOUT_TIME || grounded) {
        switch_state(NEUTRAL);
        body_rotation = 0;
        dive.rollout_frames = 0;
    }
}

void PlayerCharacter::start_bounce() {
    bouncing = true;
    jump.bounce_frames = 0;
    jump.full_bounce = false;
}

void PlayerCharacter::bounce_step() {
    vel.y = 0;  // the body hangs at its height; horizontal control continues
    if (just_pressed("jump")) jump.full_bounce = true;
    // The first 11 calls end here and the 12th launches the body.
    if (++jump.bounce_frames < BOUNCE_TIME) return;
    // A bounce out of a dive ignores the jump button for its height and takes the rollout's rise
    // of about 3.56 px/step.
    if (state == DIVE) {
        action_rollout();
        jump.double_jump_state = 0;
    } else {
        // The full 6.5 needs a press during the hang that is still held at its end. A button held
        // since before the bounce gives 6, a released one 5.
        vel.y = held("jump") ? (jump.full_bounce ? -6.5 : -6.0) : -5.0;
        switch_state(NEUTRAL);
    }
    bouncing = false;
}

void PlayerCharacter::airborne_pose_update() {
    if (state == TRIPLE_JUMP) {
        Vector2 offset = jump.triple_flip_frames <= 3 ? TRIPLE_JUMP_ORIGIN_OFFSET_START
                         : pack.current_nozzle == 0   ? TRIPLE_JUMP_ORIGIN_OFFSET_FAST
                                                      : TRIPLE_JUMP_ORIGIN_OFFSET;
        set_rotation_origin(facing_direction, offset);
    }
    // Does nothing outside DIVE, so it never competes with the triple jump's offset above.
    dive_airborne_pose();
}

}  // namespace pello
