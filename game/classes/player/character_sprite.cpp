/*
 * Each physics step copies the player's rotation and facing onto the picture, then takes one of
 * three routes: a table choice when the state changed, a short spin and stroke rule while swimming
 * off the ground, or the rule for the current state. The chosen name goes through one helper that
 * ignores an empty name. An animation that runs out chains to its successor through the finished
 * signal, outside this step. The flip frame and the dust are settled after the choice, and the
 * player's values are remembered last, because the earlier rules compare against them.
 */
#include "game/classes/player/character_sprite.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/class_binder.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/misc/character_sprite_sheet.h"
#include "game/classes/player/player_character.h"
#include "game/classes/player/player_constants.h"

namespace pello {

namespace {

using P = PlayerCharacter;

// The player's number in messages: there is one player.
constexpr const char* PLAYER_NUMBER = "1";

// These are string objects with static lifetime because neutral_choice and follow_up return
// references to them, which must outlive the call.
const std::string WALK_NEUTRAL = "walk_neutral";
const std::string WALK_LOOP = "walk_loop";
const std::string LAND = "land";
const std::string BACK = "back";
const std::string FALL = "fall";
const std::string JUMP_A_START = "jump_a_start";
const std::string JUMP_A_TRANS = "jump_a_trans";
const std::string JUMP_B_START = "jump_b_start";
const std::string JUMP_B_TRANS = "jump_b_trans";
const std::string JUMP_DOUBLE_START = "jump_double_start";
const std::string JUMP_DOUBLE_TRANS = "jump_double_trans";
const std::string JUMP_STATIC = "jump_static";
const std::string FLIP = "flip";
const std::string STOMP_HIGH = "stomp_high";
const std::string STOMP_LOW = "stomp_low";
const std::string DIVE_START = "dive_start";
const std::string DIVE_AIR = "dive_air";
const std::string DIVE_GROUND = "dive_ground";
const std::string DIVE_RESET = "dive_reset";
const std::string CROUCH_START = "crouch_start";
const std::string CROUCH_END = "crouch_end";
const std::string HURT_START = "hurt_start";
const std::string HURT_LOOP = "hurt_loop";
const std::string POUND_FALL = "pound_fall";
const std::string POUND_LAND = "pound_land";
const std::string SPIN_START = "spin_start";
const std::string SPIN_FAST = "spin_fast";
const std::string SPIN_SLOW = "spin_slow";
const std::string SPIN_WATER = "spin_water";
const std::string SWIM_STROKE = "swim_stroke";
const std::string SWIM_IDLE = "swim_idle";

// Frames of a dive reset: the picture stands up at 4 and shows its second frame from 6.
constexpr int DIVE_RESET_STAND_FRAME = 4;
constexpr int DIVE_RESET_SECOND_FRAME = 6;
// The dust particles show the full puff of the dust animation.
constexpr int DUST_FRAME = 1;
// A spin moving this fast (pixels per step) or faster turns twice as fast.
constexpr double MOVING_SPIN_SPEED = 5;
// Below this slide speed the slide shows its resting frame.
constexpr double SLIDE_REST_SPEED = 0.5;

}  // namespace

// The random source is seeded from a fixed text, so each new sprite draws the same sequence of
// jump variants.
CharacterSprite::CharacterSprite()
    : last_state(P::NEUTRAL),
      last_pound_state(P::POUND_SPIN),
      frames_path(CharacterSpriteSheet::HERO),
      rng_(hash_text("2401")) {}

void CharacterSprite::bind(ClassBinder<CharacterSprite>& b) {
    b.field("last_state", &CharacterSprite::last_state, PropertyUsage::NONE)
        .field("last_swimming", &CharacterSprite::last_swimming, PropertyUsage::NONE)
        .field("last_vel", &CharacterSprite::last_vel, PropertyUsage::NONE)
        .field("last_grounded", &CharacterSprite::last_grounded, PropertyUsage::NONE)
        .field("last_flip_ending", &CharacterSprite::last_flip_ending, PropertyUsage::NONE)
        .field("last_pound_state", &CharacterSprite::last_pound_state, PropertyUsage::NONE)
        .field("last_frame", &CharacterSprite::last_frame, PropertyUsage::NONE)
        .field("reading_sign", &CharacterSprite::reading_sign, PropertyUsage::NONE)
        .field("slow_spin_timer", &CharacterSprite::slow_spin_timer, PropertyUsage::NONE)
        .field("frames_path", &CharacterSprite::frames_path)
        .signal("footstep");
}

// Gives null when there is no parent, or when the grandparent is not a player; sprite_step then
// does nothing at all.
PlayerCharacter* CharacterSprite::get_player() const {
    Node* group = get_parent();
    return group ? object_cast<PlayerCharacter>(group->get_parent()) : nullptr;
}

void CharacterSprite::_ready() {
    if (!get_sprite_frames() && !frames_path.empty()) {
        std::string error;
        std::shared_ptr<SpriteFrames> frames = CharacterSpriteSheet::load(frames_path, &error);
        if (!frames) log_error("CharacterSprite '" + get_name() + "': " + error);
        set_sprite_frames(frames);
    }
    // A sheet that lacks the current animation falls back to the standing walk before playback
    // begins.
    if (get_sprite_frames() && !get_sprite_frames()->has_animation(get_animation())) set_animation(WALK_NEUTRAL);
    play();
    connect("animation_finished", this, [this](const Array&) { on_animation_finished(); });
    if (PlayerCharacter* p = get_player()) {
        // A texture already set on the Dust node is kept; the effects sheet is loaded only to fill
        // an empty one.
        if (auto* dust = object_cast<CPUParticles2D>(p->get_node_or_null("Dust")); dust && !dust->texture) {
            if (auto effects = CharacterSpriteSheet::load(CharacterSpriteSheet::EFFECTS))
                dust->texture = CharacterSpriteSheet::frame_texture(*effects, "dust", DUST_FRAME);
        }
    }
}

void CharacterSprite::_physics_process(double) { sprite_step(); }

void CharacterSprite::start(const std::string& name) {
    if (name.empty()) return;
    play(name);
}

// Animations missing from the table have no successor. After "stomp_high" comes
// "jump_double_start", which is not listed, so it stays until neutral_choice sees the rise end and
// picks "jump_double_trans", which leads on to "fall".
const std::string& CharacterSprite::follow_up(std::string_view animation) {
    static const std::array<std::pair<std::string_view, const std::string*>, 15> table{{
        {"crouch_end", &WALK_NEUTRAL},
        {"dive_start", &DIVE_AIR},
        {"dive_reset", &WALK_NEUTRAL},
        {"hurt_start", &HURT_LOOP},
        {"jump_a_trans", &FALL},
        {"jump_b_trans", &FALL},
        {"jump_double_trans", &FALL},
        {"landed", &WALK_NEUTRAL},
        {"land", &WALK_NEUTRAL},
        {"stomp_high", &JUMP_DOUBLE_START},
        {"stomp_low", &JUMP_A_START},
        {"swim_stroke", &SWIM_IDLE},
        {"walk_neutral", &WALK_LOOP},
        {"spin_start", &SPIN_FAST},
        {"spin_water", &SPIN_FAST},
    }};
    for (const auto& [from, to] : table) {
        if (from == animation) return *to;
    }
    return NO_ANIM_CHANGE;
}

bool CharacterSprite::is_footstep_frame(std::string_view animation, int frame) {
    if (animation == WALK_NEUTRAL) return frame == 2 || frame == 6;
    if (animation == WALK_LOOP) return frame == 1 || frame == 4;
    return false;
}

// Rounds to the nearest quarter turn, the same for both directions. 40 degrees gives 0.94, so
// frame 0; 50 degrees gives 1.06, so frame 1; a full turn gives 4.5, cut to 4, which wraps to
// frame 0.
int CharacterSprite::flip_frame(double rotation) {
    return int(std::abs(rotation) / PI * 2 + 0.5) % 4;
}

void CharacterSprite::on_animation_finished() { start(follow_up(get_animation())); }

void CharacterSprite::footstep(PlayerCharacter& p) {
    emit_signal("footstep");
    p.step_sound();
}

void CharacterSprite::sprite_step() {
    PlayerCharacter* player = get_player();
    if (!player) return;
    PlayerCharacter& p = *player;

    set_rotation(p.body_rotation);
    set_flip_h(p.facing_direction == -1);
    // Reset each step so that a speed set by walking, sliding or the slow spin does not carry over
    // into another animation.
    set_speed_scale(1);
    walk_was_stopped_ = walk_stopped_;
    walk_stopped_ = false;
    walked_ = false;

    // Touching or leaving the ground counts as a change only in water, where the table picks by
    // it; on land the rules of each state handle it.
    const bool changed =
        p.state != last_state || p.swim.swimming != last_swimming || (p.swim.swimming && p.grounded != last_grounded);
    if (changed) {
        if (p.swim.swimming) {
            start_for_new_state_in_water(p);
        } else {
            start_for_new_state(p);
        }
        // dive_step first runs one step later, so the lower position is set here for the first
        // step of the dive.
        if (p.state == P::DIVE) set_position({get_position().x, DIVE_POSITION_OFFSET_Y});
    } else if (p.swim.swimming && !p.grounded) {
        // Off the ground in water only the spin and a new stroke need attention; other states keep
        // what the table started.
        if (p.state == P::SPIN) {
            spin_logic(p);
        } else if (p.state == P::NEUTRAL && p.swim_input()) {
            start(SWIM_STROKE);
        }
    } else {
        switch (p.state) {
            case P::NEUTRAL: neutral_step(p); break;
            case P::TRIPLE_JUMP: {
                const bool flip_ending = p.jump.triple_flip_frames >= TRIPLE_FLIP_HALFWAY;
                // Compared with the previous step so that the transition starts once, as the count
                // passes from 26 to 27, and is not started again on later steps.
                if (flip_ending && !last_flip_ending) start(JUMP_DOUBLE_TRANS);
                last_flip_ending = flip_ending;
                break;
            }
            case P::DIVE: dive_step(p); break;
            case P::POUND: pound_step(p); break;
            case P::SPIN: spin_logic(p); break;
            case P::CROUCH: crouch_step(p); break;
            default: break;
        }
        // A landing in an unchanged state is a footfall. One that comes with a state change takes
        // the first branch and makes no sound here.
        if (p.state != P::POUND && p.grounded && !last_grounded) footstep(p);
    }

    // Overrides the frame chosen by time, so the somersault picture follows the actual rotation
    // whatever the playback speed.
    if (get_animation() == FLIP) set_frame(flip_frame(get_rotation()));
    update_dust(p);
    // The frame seen by the footstep rules is the previous step's, and only a walking step has one.
    if (!walked_) last_frame = 0;

    // These must stay after every rule above: stored earlier, they would equal the current values
    // and no landing, take-off or change of phase would be seen.
    last_state = p.state;
    last_swimming = p.swim.swimming;
    last_vel = p.vel;
    last_grounded = p.grounded;
    last_pound_state = p.pound_state;
}

// Also called by pound_step when one pound follows another directly, so the pound case must set up
// everything a pound needs.
void CharacterSprite::start_for_new_state(PlayerCharacter& p) {
    switch (p.state) {
        case P::NEUTRAL: start(neutral_choice(p)); break;
        case P::TRIPLE_JUMP: start(FLIP); break;
        case P::CROUCH: start(CROUCH_START); break;
        case P::DIVE: start(DIVE_START); break;
        case P::BACKFLIP:
        case P::ROLLOUT: start(JUMP_STATIC); break;
        case P::POUND:
            start(FLIP);
            // The turning point stays in force until pound_step clears it at the start of the
            // fall.
            p.set_rotation_origin(p.facing_direction, POUND_ORIGIN_OFFSET);
            break;
        case P::SPIN:
            start(SPIN_START);
            slow_spin_timer = 0;
            break;
        case P::HURT: start(HURT_START); break;
        default:
            log_error(std::string("Changing player ") + PLAYER_NUMBER + "'s animation state to unimplemented value " +
                      std::to_string(p.state) + ".");
            break;
    }
}

void CharacterSprite::start_for_new_state_in_water(PlayerCharacter& p) {
    switch (p.state) {
        case P::SPIN:
            start(SPIN_WATER);
            slow_spin_timer = 0;
            break;
        case P::CROUCH: start(CROUCH_START); break;
        case P::HURT: start(HURT_START); break;
        case P::DIVE: start(p.grounded ? DIVE_GROUND : DIVE_AIR); break;
        default:
            // A stroke under way is not cut short; when it ends, follow_up moves it to
            // "swim_idle".
            if (get_animation() == SWIM_STROKE) break;
            start(p.grounded ? neutral_choice(p) : SWIM_IDLE);
            break;
    }
}

// Standing, walking, landing and the jump poses; the first rule that applies wins.
const std::string& CharacterSprite::neutral_choice(PlayerCharacter& p) {
    // Leaving the water counts as a change even if the state was neutral before and after.
    const bool changed = last_state != P::NEUTRAL || (last_swimming && !p.swim.swimming);
    if (reading_sign) return BACK;
    if (p.get_ground_state() && !last_grounded) return p.get_walk_direction() == 0 ? LAND : WALK_NEUTRAL;
    // The velocity test leaves out a player who still counts as grounded but is already moving up.
    if (p.grounded && changed && p.vel.y >= 0) return WALK_NEUTRAL;
    if (p.grounded) return NO_ANIM_CHANGE;

    const bool double_jump = p.jump.double_jump_state == 2 && !p.jump.double_anim_cancel;
    const std::string& anim = get_animation();
    if (p.bouncing) return double_jump ? STOMP_HIGH : STOMP_LOW;
    // Negative y is upward. A jump pose starts on the first rising step, or when another state or
    // the water is left while already rising.
    if (p.vel.y < 0 && (last_vel.y >= 0 || changed)) {
        // A small push up while already in a jump pose (a hop out of the water, a spin's
        // lift) does not start the jump over.
        const bool weak_rise = p.vel.y > -player::JUMP_VEL_1;
        if (weak_rise && (anim == FALL || anim.rfind("jump_", 0) == 0)) return NO_ANIM_CHANGE;
        if (double_jump) return JUMP_DOUBLE_START;
        return rng_.randi_range(0, 1) == 0 ? JUMP_A_START : JUMP_B_START;
    }
    // Grounded cases have returned above, so the player is in the air now and having been grounded
    // last step means just leaving the ground.
    const bool left_ground = last_grounded;
    if (p.vel.y >= 0 && (last_vel.y < 0 || left_ground || changed)) {
        if (double_jump) return JUMP_DOUBLE_TRANS;
        // Each transition matches the jump pose it follows; any other pose goes straight to
        // "fall".
        if (anim == JUMP_A_START) return JUMP_A_TRANS;
        if (anim == JUMP_B_START) return JUMP_B_TRANS;
        return FALL;
    }
    return NO_ANIM_CHANGE;
}

void CharacterSprite::neutral_step(PlayerCharacter& p) {
    start(neutral_choice(p));
    // Swimming reaches this method only on the ground, since sprite_step handles the floating case
    // itself.
    if (p.swim.swimming && p.swim_input()) {
        start(SWIM_STROKE);
    } else if (p.grounded && get_animation() != LAND) {
        // The cast drops the fraction, so speeds under 1 in either direction, such as 0.9 or -0.9,
        // count as standing.
        if (int(p.vel.x) == 0) {
            // Standing: the walk's first frame, held. A stop right after frame 1 is a footfall.
            set_frame(0);
            set_speed_scale(0);
            if (last_frame == 1) footstep(p);
            if (get_animation() == WALK_LOOP) set_animation(WALK_NEUTRAL);
            walk_stopped_ = true;
        } else {
            // Frame 0 is the standing picture, so skipping it makes the first step of a walk
            // visible at once.
            if (walk_was_stopped_) set_frame(1);
            // At 3.43 pixels per step the scale is 1, at 1.715 it is 0.5, and from 6.86 upward it
            // stays at 2.
            set_speed_scale(std::min(std::abs(p.vel.x) / WALK_REFERENCE_SPEED, WALK_MAX_PLAYBACK));
            // A frame can last several steps, so the sound is tied to entering it, not to showing
            // it.
            if (get_frame() != last_frame && is_footstep_frame(get_animation(), get_frame())) footstep(p);
        }
        last_frame = get_frame();
        walked_ = true;
    }
    if (p.sign_frames == 0 && get_animation() == BACK) start(WALK_NEUTRAL);
}

void CharacterSprite::dive_step(PlayerCharacter& p) {
    Vector2 pos = get_position();
    set_position({pos.x, DIVE_POSITION_OFFSET_Y});
    if (p.dive.dive_resetting && p.dive.dive_reset_frames > 0) {
        // Up to count 3 the current dive picture is held on its first frame in the lower position;
        // from 4 the body is raised to y 0.
        set_frame(0);
        if (p.dive.dive_reset_frames >= DIVE_RESET_STAND_FRAME) {
            start(DIVE_RESET);
            set_position({pos.x, 0});
        }
        if (p.dive.dive_reset_frames >= DIVE_RESET_SECOND_FRAME) set_frame(1);
        return;
    }
    if (p.grounded) {
        start(DIVE_GROUND);
        // Speed 2.5 plays at 1, and 5 or more at 2. Below the rest speed, frame 1 is set again
        // each step, which holds it.
        set_speed_scale(std::min(std::abs(p.vel.x) / SLIDE_MAX_SPEED, 1.0) * 2);
        if (std::abs(p.vel.x) < SLIDE_REST_SPEED) set_frame(1);
    } else if (last_grounded) {
        start(DIVE_AIR);
    }
}

void CharacterSprite::pound_step(PlayerCharacter& p) {
    // A step that changes phase only starts the new phase; the rise of the hang begins on the step
    // after.
    if (p.pound_state != last_pound_state) {
        switch (p.pound_state) {
            case P::POUND_FALL:
                start(POUND_FALL);
                p.clear_rotation_origin();
                break;
            case P::POUND_LAND: start(POUND_LAND); break;
            case P::POUND_SPIN:
                // A new pound begun in the step the last one ended: its landing gave way to a
                // jump, and "pound" still held started the next pound at take-off. Both
                // states are POUND, so it starts here as a pound from any other state does.
                start_for_new_state(p);
                break;
            default: break;
        }
        return;
    }
    if (p.pound_state == P::POUND_SPIN) {
        // The hang: the picture rises a pixel a step and slides onto the turning point.
        const Vector2 pos = get_position();
        // The x offset is scaled from its own last value, so the factor compounds each step, while
        // y is worked out afresh: count 0 gives -3, 10 gives -13, and 15 or more gives -18.
        set_position(
            {pos.x * p.spin.pound_spin_factor,
             POUND_ORIGIN_OFFSET.y - POUND_SPIN_RISE * std::min(p.spin.pound_spin_frames, POUND_SPIN_RISE_TIME)});
    }
}

void CharacterSprite::crouch_step(PlayerCharacter& p) {
    // A crouch resumed while the player was getting up plays its start again.
    if (get_animation() == CROUCH_END && !p.dive.crouch_resetting) start(CROUCH_START);
    if (p.dive.crouch_resetting && p.dive.crouch_reset_frames == 0) start(CROUCH_END);
}

void CharacterSprite::spin_logic(PlayerCharacter& p) {
    if (get_animation() == SPIN_FAST && p.spin.spin_frames <= 0) {
        // The slow spin has one turn of eight frames where the fast one has two.
        const int frame = get_frame();
        start(SPIN_SLOW);
        const int count = get_frame_count();
        set_frame(count > 0 ? frame % count : frame);
    }
    if (get_animation() == SPIN_SLOW) {
        // The timer stops at 60, so the speed settles at 0.4. At 30 it is 0.7, which becomes 1.05
        // at a sideways speed of 2.5 and 1.4 at 5 or more.
        slow_spin_timer = std::min(slow_spin_timer + 1, SLOW_SPIN_TIME);
        const double t = double(slow_spin_timer) / SLOW_SPIN_TIME;
        const double speed = SLOW_SPIN_START_SPEED + (SLOW_SPIN_END_SPEED - SLOW_SPIN_START_SPEED) * t;
        set_speed_scale(speed * (1 + std::min(std::abs(p.vel.x) / MOVING_SPIN_SPEED, 1.0)));
    }
}

void CharacterSprite::update_dust(PlayerCharacter& p) {
    auto* dust = object_cast<CPUParticles2D>(p.get_node_or_null("Dust"));
    if (!dust) return;
    const bool emit = p.grounded && std::abs(p.vel.x) > DUST_MIN_SPEED && p.state != P::SPIN && !p.swim.swimming;
    // Switching emission on restarts the emitter's cycle, so only a change is passed on.
    if (emit != dust->is_emitting()) dust->set_emitting(emit);
}

}  // namespace pello
