// Spin and ground pound. The spin twirls the body, lifting it a little in the air and slowing
// its fall; its first 30 steps strike enemies. The pound hangs in the air for 18 steps (a
// somersault, then stillness), falls fast, and on landing shakes the camera, plays a thud for
// the terrain underfoot and leaves a burst of stars. "pound" early in an air dive turns the
// dive downward instead.

#include <cmath>
#include <string>

#include "engine/core/node_2d.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/render/camera_2d.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"

#include "game/classes/player/player_constants.h"

namespace pello {

using namespace player;

bool PlayerCharacter::is_spinning(bool continued) const { return state == SPIN && (spin.spin_frames > 0 || continued); }

void PlayerCharacter::spin_step() {
    if (state == SPIN) {
        if (spin.spin_frames > 0) {
            --spin.spin_frames;
        } else if (!held("spin")) {
            end_spin();  // holding "spin" keeps a harmless continued spin
        }
    }
    const bool wants = (held("spin") && state == NEUTRAL) || (just_pressed("spin") && state == ROLLOUT);
    if (!wants || !(vel.y > SPIN_RISE_LIMIT || state == ROLLOUT || swim.swimming)) return;
    switch_state(SPIN);
    play_sfx("spin", swim.swimming ? "water" : "air");
    if (!grounded) {
        if (swim.swimming) {
            vel.y = std::min(-WATER_SPIN_LIFT, vel.y);
        } else {
            vel.y = std::min(-3.5 * FPS_MOD * 1.3, vel.y - 3.5 * FPS_MOD);
        }
    }
    spin.spin_frames = SPIN_TIME;
}

// Movement step 18: the hang of a pound already under way, then the start of a new one.
void PlayerCharacter::pound_step() {
    if (state == POUND && pound_state == POUND_SPIN) {
        ++spin.pound_spin_frames;
        const double f = std::min(double(spin.pound_spin_frames) / POUND_SPIN_DURATION, 1.0);
        spin.pound_spin_factor = f + (std::sqrt(f) - f) * POUND_SPIN_SMOOTHING;
        body_rotation = TAU * spin.pound_spin_factor * facing_direction;
        if (spin.pound_spin_frames >= POUND_TIME_TO_FALL) {
            clear_rotation_origin();
            body_rotation = 0;
            pound_state = POUND_FALL;
            spin.pound_land_frames = POUND_LAND_START;
            vel.y = POUND_FALL_VEL;
        }
    }
    if (held("pound")) pound_start();
}

void PlayerCharacter::pound_start() {
    if (state == DIVE && dive.gp_dive_timer > 0) {
        // Same speed, turned 36 degrees below the horizontal; no pound starts yet.
        const double angle = vel.x > 0 ? POUND_DIVE_ANGLE : PI - POUND_DIVE_ANGLE;
        vel = Vector2::from_angle(angle) * vel.length();
        return;
    }
    if (swim.swimming || grounded) return;
    const bool from_air_move = state & (NEUTRAL | TRIPLE_JUMP | SPIN | BACKFLIP | ROLLOUT);
    if (!from_air_move && !(state == DIVE && just_pressed("pound"))) return;
    switch_state(POUND);
    pound_state = POUND_SPIN;
    body_rotation = 0;
    spin.pound_spin_frames = 0;
    spin.pound_land_frames = 0;  // a landing cut short by a shove must not carry over
    if (Node* sound = get_node_or_null("PoundSpin")) sound->call("play", {0.0});
}

// First action of the grounded coyote behaviour. The count runs 15 down to 0 over 16
// grounded steps: three steps of shake, the impact at 12, eleven of fading shake, the end.
void PlayerCharacter::pound_landing() {
    if (state != POUND) return;
    if (spin.pound_land_frames == POUND_LAND_DURATION) {
        pound_state = POUND_LAND;
        spawn_ground_pound_effect();
        for (RayCast2D* ray : {step_check_, pound_check_r_, pound_check_l_}) {
            if (ray && ray->is_colliding()) {
                play_sfx("pound", terrain_typestring(ray->get_collider()));
                break;
            }
        }
        set_camera_offset(Vector2(0, POUND_SHAKE_INITIAL));
    } else if (spin.pound_land_frames <= 0) {
        switch_state(NEUTRAL);
        set_camera_offset(Vector2());
    } else {
        const double m = std::sqrt(double(spin.pound_land_frames) / POUND_LAND_DURATION) * POUND_SHAKE_INITIAL;
        const double s = spin.pound_land_frames % 2 == 1 ? 1 : -1;
        set_camera_offset(Vector2(0, m * s));
    }
    spin.pound_land_frames = std::max(0, spin.pound_land_frames - 1);
}

void PlayerCharacter::spawn_ground_pound_effect() {
    Node* parent = get_parent();
    if (!parent) return;
    std::string error;
    std::unique_ptr<Node> effect = load_scene(GROUND_POUND_EFFECT_SCENE, ResourceCache::get(), &error);
    if (!effect) {
        if (Singleton* s = Singleton::of(*this)) s->log_msg("PlayerCharacter.pound_landing: " + error, Singleton::ERROR);
        return;
    }
    const Vector2 at = (character_sprite_ ? character_sprite_->get_global_position() : get_global_position()) +
                       Vector2(0, POUND_EFFECT_DROP);
    Node* added = parent->add_child(std::move(effect));
    if (auto* effect_2d = object_cast<Node2D>(added)) effect_2d->set_global_position(at);
    if (Node* stars = added ? added->get_node_or_null("StarsAnim") : nullptr) stars->call("play", {"GroundPound"});
}

void PlayerCharacter::set_camera_offset(Vector2 offset) {
    if (camera_) camera_->set_offset(offset);
}

}  // namespace pello
