#pragma once
// CharacterSprite: the hero's picture, `CharacterGroup/CharacterSprite` of the player.
//
// Once per physics step, after the player's movement step (the player is its grandparent
// and comes first in tree order), it picks the animation for the player's state, turns and
// mirrors the picture, plays footsteps on the walk's footstep frames, follows the flip's
// quarter turns and drives the Dust particles. It only reads the player; the one field
// others write is `reading_sign`. Frames advance in the frame step (AnimatedSprite), where
// the end of an animation starts its follow-up.
//
// Animation choice, each step: a change of state (or of swimming, or of grounded while
// swimming) starts the state's animation from a table, one for land and one for water;
// otherwise each state refines what is playing (the neutral choice between standing,
// walking, landing and the jump poses; the spin slowing; the dive's slide and reset; the
// pound's phases). The "last_*" fields hold the player's values from the end of the
// previous step, which is how changes are seen.

#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/render/animated_sprite.h"

namespace pello {

class CPUParticles2D;
class PlayerCharacter;

class CharacterSprite : public AnimatedSprite {
    PELLO_CLASS(CharacterSprite, AnimatedSprite)

public:
    // Stands for "leave the animation as it is".
    static inline const std::string NO_ANIM_CHANGE;

    // The triple jump's picture changes half-way through its 54-step somersault.
    static constexpr int TRIPLE_FLIP_HALFWAY = 27;
    // A continued spin slows from 1 to 0.4 of its speed over 60 steps.
    static constexpr double SLOW_SPIN_START_SPEED = 1;
    static constexpr double SLOW_SPIN_END_SPEED = 0.4;
    static constexpr int SLOW_SPIN_TIME = 60;
    // The pound somersault turns about this point (mirrored by the facing).
    static constexpr Vector2 POUND_ORIGIN_OFFSET{-2, -3};
    // The picture rises one pixel per step for the first 15 steps of the pound hang.
    static constexpr double POUND_SPIN_RISE = 1;
    static constexpr int POUND_SPIN_RISE_TIME = 15;
    // Slide speed at which the slide animation plays at double speed.
    static constexpr double SLIDE_MAX_SPEED = 5.0;
    // A diving body lies lower in its small hit box.
    static constexpr double DIVE_POSITION_OFFSET_Y = 7;
    // Walking speed (pixels per step) at which the walk plays at its own speed; at most twice that.
    static constexpr double WALK_REFERENCE_SPEED = 3.43;
    static constexpr double WALK_MAX_PLAYBACK = 2;
    // Dust flies while walking faster than this (pixels per step).
    static constexpr double DUST_MIN_SPEED = 2;

    CharacterSprite();
    static void bind(ClassBinder<CharacterSprite>& b);

    // The player's values as seen at the end of the previous step.
    int last_state;
    bool last_swimming = false;
    Vector2 last_vel;
    bool last_grounded = true;
    bool last_flip_ending = false;
    int last_pound_state;
    int last_frame = 0;
    // Set while a sign is read from behind (dialog interactables); cleared by the dialog box.
    bool reading_sign = false;
    int slow_spin_timer = 0;
    // Where the sprite description comes from; loaded on entering the tree when no frames are set.
    std::string frames_path;

    // One step of the sprite (what its physics step runs).
    void sprite_step();
    // The follow-up of `animation` once it has ended; NO_ANIM_CHANGE when it stays.
    static const std::string& follow_up(std::string_view animation);
    // Whether entering `frame` of `animation` is a footstep.
    static bool is_footstep_frame(std::string_view animation, int frame);
    // The flip frame (one per quarter turn) for a rotation in radians.
    static int flip_frame(double rotation);

    PlayerCharacter* get_player() const;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    // Plays `name`, or leaves the animation alone for NO_ANIM_CHANGE.
    void start(const std::string& name);
    void start_for_new_state(PlayerCharacter& p);
    void start_for_new_state_in_water(PlayerCharacter& p);
    const std::string& neutral_choice(PlayerCharacter& p);
    void neutral_step(PlayerCharacter& p);
    void dive_step(PlayerCharacter& p);
    void pound_step(PlayerCharacter& p);
    void crouch_step(PlayerCharacter& p);
    void spin_logic(PlayerCharacter& p);
    void footstep(PlayerCharacter& p);
    void update_dust(PlayerCharacter& p);
    void on_animation_finished();

    Random rng_;
    // The walk was held on frame 0 in this step / in the previous one (a walk from a
    // standstill shows frame 1 first).
    bool walk_stopped_ = false;
    bool walk_was_stopped_ = false;
    // This step ran the walking rules (and so remembered its frame).
    bool walked_ = false;
};

}  // namespace pello
