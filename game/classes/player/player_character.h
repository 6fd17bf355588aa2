#pragma once
// PlayerCharacter: the body the player steers, the child `Player` of every room's `Main`.
//
// One physics step runs the movement step in a fixed order (see player_body.cpp), each move
// being one or a few of its steps; the moves live in their own files: jumps and the bounce
// (player_jump.cpp), dive, crouch and slide (player_dive.cpp), spin and ground pound
// (player_spin.cpp), swimming (player_swim.cpp), the water pack (player_aquapak.cpp), health
// (player_health.cpp). Velocities are in pixels per physics step; the move hands them to the
// engine multiplied by 60. States are single bits, so a set of states is one mask test.

#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/global/inter_scene_data.h"
#include "game/classes/misc/mover.h"
#include "game/classes/player/player_aquapak.h"
#include "game/classes/player/player_dive.h"
#include "game/classes/player/player_health.h"
#include "game/classes/player/player_jump.h"
#include "game/classes/player/player_spin.h"
#include "game/classes/player/player_swim.h"

namespace pello {

class Area2D;
class Camera2D;
class CollisionObject2D;
class CollisionShape2D;
class Node2D;
class RayCast2D;

class PlayerCharacter : public KinematicBody2D, public Mover, public SceneCarrier {
    PELLO_CLASS(PlayerCharacter, KinematicBody2D)
public:
    enum S : int {
        NEUTRAL = 1,
        BACKFLIP = 2,
        SPIN = 4,
        DIVE = 8,
        ROLLOUT = 16,
        POUND = 32,
        TRIPLE_JUMP = 64,
        HURT = 128,
        CROUCH = 256,
    };
    enum Pound : int { POUND_NONE = 0, POUND_SPIN = 1, POUND_FALL = 2, POUND_LAND = 3 };

    PlayerCharacter();
    static void bind(ClassBinder<PlayerCharacter>& b);

    // --- Operations used across the game ---
    void switch_state(int new_state);
    // Leave the ground now: the next ground test reports the body airborne once.
    void off_ground();
    // 1 while "right" is held, -1 while "left" is, 0 for neither or both.
    int get_walk_direction() const;
    // The raw ground test: the last move ended on the floor, or the failsafe has run out.
    bool get_ground_state() const;
    bool ground_failsafe_condition() const;
    // A step sound for the terrain under the feet; nothing over thin air.
    void step_sound();
    // A random sound of the bank: kind "step", "voice", "pound", "spin" or "spin_end".
    void play_sfx(std::string_view kind, std::string_view group);
    // "grass", "metal", "snow", "cloud", "ice", "sand", "wood" or "generic".
    static std::string terrain_typestring(const CollisionObject2D* solid);
    static std::string terrain_typestring_for_layer(uint32_t collision_layer);
    void set_rotation_origin(int facing, Vector2 offset);
    void clear_rotation_origin() { set_rotation_origin(facing_direction, Vector2()); }
    // A dialog begins: ends a spin and the water pack's strain.
    void start_interaction();
    bool is_spinning(bool continued = false) const;
    bool is_diving(bool rollout_counts = false) const;
    void take_damage(int amount);
    // `direction` is the side the shove sends the player to: 1 or -1 (0, from something
    // straight above or below, shoves it backwards). `from` is the body that shoved: while
    // HURT the player passes through it, so the shove is never lost against the body that
    // walked into it (the two start the shove overlapping, and a move that starts inside
    // a body is stuck).
    void take_damage_shove(int amount, int direction, PhysicsBody2D* from = nullptr);
    void receive_health(int amount);
    // Damage past every rule (invulnerability, the 0..MAX_HP range); hp saturates.
    void force_damage(int amount);
    void start_bounce();
    void action_jump();
    void action_backflip();
    void action_rollout();
    void end_spin() { switch_state(NEUTRAL); }
    void reset_dive();
    void reset_crouch();
    // "jump" was pressed this step or "semi" is held: a swim stroke.
    bool swim_input() const;
    // The water pack's results of this step: spraying at all, and pushing upward. Before the
    // pack's step has run in the current physics step only a stale value may be asked for.
    bool aquapak_spraying(bool allow_stale = false) const;
    bool aquapak_spraying_rising(bool allow_stale = false) const;
    // Cycles to the next collected nozzle, then back to none.
    void switch_aquapak();
    // Ends the pack's strain and any rocket charge.
    void end_aquapak();
    Area2D* feet_area() const;

    // --- Body ---
    Vector2 vel;
    Vector2 get_vel() const override { return vel; }
    void set_vel(Vector2 v) override { vel = v; }
    // What survives a change of scene: facing, health, the water pack.
    InterSceneData capture_scene_data() const override;
    void restore_scene_data(const InterSceneData& data) override;
    int state = NEUTRAL;
    int pound_state = POUND_NONE;
    int facing_direction = 1;
    double body_rotation = 0;
    bool grounded = false;
    bool ground_except = false;
    bool cancel_ground = false;
    int ground_failsafe_timer = 0;
    int solid_floors = 0;
    bool bouncing = false;
    bool locked = false;
    double read_pos_x = INFINITY;
    Vector2 collect_pos_init = {INFINITY, INFINITY};
    Vector2 collect_pos_final = {INFINITY, INFINITY};
    int collect_frames = 0;
    int sign_frames = 0;
    // --- The moves' own state, each kept by its move's file ---
    PlayerJump jump;
    PlayerDive dive;
    PlayerSpin spin;
    PlayerSwim swim;
    PlayerAquapak pack;
    PlayerHealth health;

protected:
    void _ready() override;
    void _physics_process(double delta) override;
    void _process(double delta) override;

private:
    // --- player_body.cpp: the movement step and its body rules ---
    void movement_step();
    void ground_test();
    void coyote_behaviour();
    void ground_friction();
    void apply_gravity();
    double air_resistance(double t);
    double water_resistance(double t);
    void horizontal_control();
    void wall_and_ceiling_stop();
    // Whether the wall the last move met still stops the body.
    bool wall_still_blocks() const;
    void move_body();
    void locked_step();
    // --- player_jump.cpp ---
    void buffers_and_timers();
    void jump_start();
    void triple_jump_step();
    void backflip_step();
    void rollout_step();
    void bounce_step();
    void airborne_pose_update();
    void move_up_by(double pixels);
    // --- player_dive.cpp ---
    void dive_recovery();
    void crouch_recovery();
    // Whether the standing hit box would fit where the body is (nothing solid above a dive
    // or a crouch).
    bool can_stand_up() const;
    void dive_step();
    void dive_slope_update();
    void dive_airborne_pose();
    // The angle of the floor under a sliding dive; false when DiveAngling hits nothing.
    bool dive_slope_angle(double& angle) const;
    // From a dive or a crouch: the walk direction is against the facing, or crouching.
    bool backflip_possible() const;
    // --- player_spin.cpp ---
    void spin_step();
    void pound_step();
    void pound_start();
    void pound_landing();
    void spawn_ground_pound_effect();
    void set_camera_offset(Vector2 offset);
    // --- player_swim.cpp ---
    void swim_stroke();
    void swim_drag();
    void underwater_fade(double delta);
    // --- player_aquapak.cpp ---
    void aquapak_step();
    void hover_nozzle();
    void rocket_nozzle();
    // --- player_health.cpp ---
    void invulnerability_step();
    void hurt_recovery();
    // Collides with the body that shoved the player again.
    void end_shove_exception();
    void death_test();

    // --- Parts of the player object, found by name ---
    void find_parts();
    void set_hitbox(Vector2 centre, Vector2 extents);
    void set_camera_smoothing(double speed);
    bool area_touches_solid(const Area2D* area) const;
    void on_water_entered(Object* body);
    void on_water_exited(Object* body);

    bool held(std::string_view action) const;
    bool just_pressed(std::string_view action) const;

    CollisionShape2D* hitbox_ = nullptr;
    RayCast2D* step_check_ = nullptr;
    Area2D* water_check_ = nullptr;
    Area2D* ground_failsafe_ = nullptr;
    Area2D* feet_ = nullptr;
    Area2D* backup_angle_ = nullptr;
    Node2D* character_sprite_ = nullptr;
    Camera2D* camera_ = nullptr;
    RayCast2D* dive_angling_ = nullptr;
    RayCast2D* pound_check_l_ = nullptr;
    RayCast2D* pound_check_r_ = nullptr;

    // The body the player passes through while HURT; none outside a shove.
    ObjectId shoved_by_;
    // Sound variation uses its own source, apart from the game's seeded generator; seeded the
    // same in every run, so a replay picks the same sounds as the run it recorded.
    Random sound_random_{SOUND_SEED};
    static constexpr uint64_t SOUND_SEED = 0x50e11051;
};

}  // namespace pello
