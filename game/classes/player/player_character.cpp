/*
 * Connects the player's body to the engine: it publishes state and methods by name, looks up the
 * child nodes, and sends each physics step to either the locked behaviour or the movement step,
 * with the death test after both. On scene entry the nodes are found first, then the neutral state
 * is set, then the position and values held by Singleton are laid over it. The moves share the
 * grouped state in jump, dive, spin, swim, pack and health, and switch_state clears what must not
 * leak from one move into the next. Water and floor contacts arrive through area signals, which
 * keep overlap counts.
 */
#include "game/classes/player/player_character.h"

#include <cassert>
#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/render/camera_2d.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_constants.h"
#include "game/classes/player/player_sound_bank.h"

namespace pello {

using namespace player;

PlayerCharacter::PlayerCharacter() = default;

// A field inside a group is bound through two member pointers, the group and then its field, so
// the published names stay flat: "water" reaches pack.water. The names are strings looked up at
// run time, so renaming one is not caught by the compiler.
void PlayerCharacter::bind(ClassBinder<PlayerCharacter>& b) {
    b.field("vel", &PlayerCharacter::vel)
        .field("state", &PlayerCharacter::state)
        .field("pound_state", &PlayerCharacter::pound_state)
        .field("facing_direction", &PlayerCharacter::facing_direction)
        .field("body_rotation", &PlayerCharacter::body_rotation)
        .field("grounded", &PlayerCharacter::grounded)
        .field("ground_except", &PlayerCharacter::ground_except)
        .field("cancel_ground", &PlayerCharacter::cancel_ground)
        .field("ground_failsafe_timer", &PlayerCharacter::ground_failsafe_timer)
        .field("solid_floors", &PlayerCharacter::solid_floors)
        .field("swimming", &PlayerCharacter::swim, &PlayerSwim::swimming)
        .field("water_areas", &PlayerCharacter::swim, &PlayerSwim::water_areas)
        .field("bouncing", &PlayerCharacter::bouncing)
        .field("locked", &PlayerCharacter::locked)
        .field("read_pos_x", &PlayerCharacter::read_pos_x)
        .field("collect_pos_init", &PlayerCharacter::collect_pos_init)
        .field("collect_pos_final", &PlayerCharacter::collect_pos_final)
        .field("collect_frames", &PlayerCharacter::collect_frames)
        .field("sign_frames", &PlayerCharacter::sign_frames)
        .field("coyote_frames", &PlayerCharacter::jump, &PlayerJump::coyote_frames)
        .field("jump_buffer_frames", &PlayerCharacter::jump, &PlayerJump::jump_buffer_frames)
        .field("jump_vary_frames", &PlayerCharacter::jump, &PlayerJump::jump_vary_frames)
        .field("double_jump_state", &PlayerCharacter::jump, &PlayerJump::double_jump_state)
        .field("double_jump_frames", &PlayerCharacter::jump, &PlayerJump::double_jump_frames)
        .field("frontflip_direction", &PlayerCharacter::jump, &PlayerJump::frontflip_direction)
        .field("double_anim_cancel", &PlayerCharacter::jump, &PlayerJump::double_anim_cancel)
        .field("triple_flip_frames", &PlayerCharacter::jump, &PlayerJump::triple_flip_frames)
        .field("backflip_flip_frames", &PlayerCharacter::jump, &PlayerJump::backflip_flip_frames)
        .field("full_bounce", &PlayerCharacter::jump, &PlayerJump::full_bounce)
        .field("bounce_frames", &PlayerCharacter::jump, &PlayerJump::bounce_frames)
        .field("gp_dive_timer", &PlayerCharacter::dive, &PlayerDive::gp_dive_timer)
        .field("dive_resetting", &PlayerCharacter::dive, &PlayerDive::dive_resetting)
        .field("dive_reset_frames", &PlayerCharacter::dive, &PlayerDive::dive_reset_frames)
        .field("crouch_resetting", &PlayerCharacter::dive, &PlayerDive::crouch_resetting)
        .field("crouch_reset_frames", &PlayerCharacter::dive, &PlayerDive::crouch_reset_frames)
        .field("rollout_frames", &PlayerCharacter::dive, &PlayerDive::rollout_frames)
        .field("spin_frames", &PlayerCharacter::spin, &PlayerSpin::spin_frames)
        .field("pound_spin_frames", &PlayerCharacter::spin, &PlayerSpin::pound_spin_frames)
        .field("pound_spin_factor", &PlayerCharacter::spin, &PlayerSpin::pound_spin_factor)
        .field("pound_land_frames", &PlayerCharacter::spin, &PlayerSpin::pound_land_frames)
        .field("fade_timer", &PlayerCharacter::swim, &PlayerSwim::fade_timer)
        .property(
            "collected_nozzles",
            [](const PlayerCharacter& p) {
                // The getter builds a new array, so changing an element of the result does not
                // change the pack; the whole array has to be set again.
                return Array{p.pack.collected_nozzles[0], p.pack.collected_nozzles[1], p.pack.collected_nozzles[2]};
            },
            [](PlayerCharacter& p, Array a) {
                // Missing elements count as not collected and extra ones are ignored: setting an
                // array that holds just true keeps the hover nozzle and clears the rocket and
                // turbo.
                for (size_t i = 0; i < p.pack.collected_nozzles.size(); ++i)
                    p.pack.collected_nozzles[i] = i < a.size() && a[i].as_bool();
            })
        .field("current_nozzle", &PlayerCharacter::pack, &PlayerAquapak::current_nozzle)
        .field("water", &PlayerCharacter::pack, &PlayerAquapak::water)
        .field("aquapak_power", &PlayerCharacter::pack, &PlayerAquapak::power)
        .field("aquapak_strain", &PlayerCharacter::pack, &PlayerAquapak::strain)
        .field("rocket_charge", &PlayerCharacter::pack, &PlayerAquapak::rocket_charge)
        .field("hp", &PlayerCharacter::health, &PlayerHealth::hp)
        .field("coins_toward_health", &PlayerCharacter::health, &PlayerHealth::coins_toward_health)
        .field("invuln_frames", &PlayerCharacter::health, &PlayerHealth::invuln_frames)
        .field("invuln_flash", &PlayerCharacter::health, &PlayerHealth::invuln_flash)
        .field("hurt_timer", &PlayerCharacter::health, &PlayerHealth::hurt_timer)
        .field("dead", &PlayerCharacter::health, &PlayerHealth::dead)
        .method("switch_state", &PlayerCharacter::switch_state)
        .method("off_ground", &PlayerCharacter::off_ground)
        .method("take_damage", &PlayerCharacter::take_damage)
        .method("take_damage_shove", &PlayerCharacter::take_damage_shove)
        .method("receive_health", &PlayerCharacter::receive_health)
        .method("start_bounce", &PlayerCharacter::start_bounce)
        .method("start_interaction", &PlayerCharacter::start_interaction)
        .method("step_sound", &PlayerCharacter::step_sound)
        .method("play_sfx", [](PlayerCharacter& p, std::string kind, std::string group) { p.play_sfx(kind, group); })
        .method("is_spinning", &PlayerCharacter::is_spinning, {Variant(false)})
        .method("is_diving", &PlayerCharacter::is_diving, {Variant(false)})
        .method("get_walk_direction", &PlayerCharacter::get_walk_direction)
        .method("get_ground_state", &PlayerCharacter::get_ground_state);
}

// A child that is absent or of another type leaves its pointer null, so code using these pointers
// has to test them first, as the methods below do.
void PlayerCharacter::find_parts() {
    hitbox_ = object_cast<CollisionShape2D>(get_node_or_null("Hitbox"));
    step_check_ = object_cast<RayCast2D>(get_node_or_null("StepCheck"));
    pound_check_l_ = object_cast<RayCast2D>(get_node_or_null("PoundCheckL"));
    pound_check_r_ = object_cast<RayCast2D>(get_node_or_null("PoundCheckR"));
    dive_angling_ = object_cast<RayCast2D>(get_node_or_null("DiveAngling"));
    water_check_ = object_cast<Area2D>(get_node_or_null("WaterCheck"));
    ground_failsafe_ = object_cast<Area2D>(get_node_or_null("GroundFailsafe"));
    feet_ = object_cast<Area2D>(get_node_or_null("Feet"));
    backup_angle_ = object_cast<Area2D>(get_node_or_null("BackupAngle"));
    character_sprite_ = object_cast<Node2D>(get_node_or_null("CharacterGroup/CharacterSprite"));
    camera_ = object_cast<Camera2D>(get_node_or_null("Camera"));
}

// Scene entry: the body starts neutral, clears the last room's reverb tail, and takes its
// position and carried state from Singleton.
void PlayerCharacter::_ready() {
    // This has to come first: the signal connections and the hitbox change inside switch_state
    // both use the pointers it fills.
    find_parts();
    if (water_check_) {
        water_check_->connect("area_entered", this, [this](const Array& a) { on_water_entered(a.empty() ? nullptr : a[0].as_object()); });
        water_check_->connect("area_exited", this, [this](const Array& a) { on_water_exited(a.empty() ? nullptr : a[0].as_object()); });
    }
    if (backup_angle_) {
        // A count rather than a flag, because several bodies can overlap at once and leaving one
        // must not hide the others.
        backup_angle_->connect("body_entered", this, [this](const Array&) { ++solid_floors; });
        backup_angle_->connect("body_exited", this, [this](const Array&) { --solid_floors; });
    }
    switch_state(NEUTRAL);
    if (Singleton* s = Singleton::of(*this)) {
        s->reset_bus_effect("~Water Verb:", 0);
        // A location with a non-finite coordinate means no warp was asked for, and the body stays
        // where the scene placed it.
        if (std::isfinite(s->warp_location.x) && std::isfinite(s->warp_location.y)) set_global_position(s->warp_location);
        if (s->warp_data) {
            restore_scene_data(*s->warp_data);
            // Cleared after use so that the carried state is applied once; it must follow the
            // restore, which reads the same object by reference.
            s->warp_data.reset();
        }
    }
}

void PlayerCharacter::_physics_process(double /*delta*/) {
    // These rules must hold between steps. The facing direction is used as a factor in the pack's
    // thrust, so a zero would silently cancel the sideways push. A pound phase or a stand-up timer
    // outside its own state would steer code meant for another move.
    assert(facing_direction == -1 || facing_direction == 1);
    assert(pound_state == POUND_NONE || state == POUND);
    assert(!dive.dive_resetting || state == DIVE);
    assert(!dive.crouch_resetting || state == CROUCH);
    if (locked) {
        locked_step();
    } else {
        movement_step();
    }
    // Runs after the locked step too, so locking the player does not suspend the test.
    death_test();
}

void PlayerCharacter::_process(double delta) { underwater_fade(delta); }

bool PlayerCharacter::held(std::string_view action) const {
    return get_tree() && get_tree()->get_input().is_action_pressed(action);
}

bool PlayerCharacter::just_pressed(std::string_view action) const {
    return get_tree() && get_tree()->get_input().is_action_just_pressed(action);
}

// Left and right held together cancel out: 1 - 1 gives 0, the same as no key.
int PlayerCharacter::get_walk_direction() const {
    return (held("right") ? 1 : 0) - (held("left") ? 1 : 0);
}

// The floor contact of the last move is still reported until the next move, so clearing grounded
// alone would be undone by the next ground_test. cancel_ground makes that one test answer airborne
// and is then used up. Zero coyote frames keep a held jump from starting a ground jump.
void PlayerCharacter::off_ground() {
    jump.coyote_frames = 0;
    grounded = false;
    cancel_ground = true;
}

// The checks on the old state must stay above the assignment, and the resets below it judge the
// new one. Rotation and pound phase are cleared even when the state does not change, so a caller
// that wants either must set it after this call.
void PlayerCharacter::switch_state(int new_state) {
    // Silencing comes before the spin_end sound, because play_sfx lifts the pause again for spin
    // sounds; the other way round could cut that sound off.
    if (Node* spin_sfx = get_node_or_null("SpinSFX")) {
        spin_sfx->call("stop");
        spin_sfx->set("stream_paused", true);
    }
    if (state == SPIN && swim.swimming) play_sfx("spin_end", "water");
    // Being hurt again while HURT keeps the exception, so the body goes on passing through the
    // enemy that shoved it.
    if (state == HURT && new_state != HURT) end_shove_exception();
    state = new_state;
    body_rotation = 0;
    // A reset belongs to the state it stands up from; leaving that state another way (into
    // water, by a shove) must not carry it over.
    if (state != DIVE) dive.dive_resetting = false;
    if (state != CROUCH) dive.crouch_resetting = false;
    // Diving and crouching leave the camera's smoothing speed as the previous state set it.
    if (state == DIVE || state == CROUCH) {
        set_hitbox(HITBOX_SMALL_CENTRE, HITBOX_SMALL_EXTENTS);
    } else if (state == POUND) {
        set_hitbox(HITBOX_STANDING_CENTRE, HITBOX_STANDING_EXTENTS);
        set_camera_smoothing(10);
    } else {
        set_hitbox(HITBOX_STANDING_CENTRE, HITBOX_STANDING_EXTENTS);
        set_camera_smoothing(5);
    }
    pound_state = POUND_NONE;
    clear_rotation_origin();
}

// A shape that is not a rectangle is still moved but keeps its size.
void PlayerCharacter::set_hitbox(Vector2 centre, Vector2 extents) {
    if (!hitbox_) return;
    hitbox_->set_position(centre);
    auto rect = std::dynamic_pointer_cast<RectangleShape2D>(hitbox_->get_shape());
    if (rect && rect->get_extents() != extents) rect->set_extents(extents);
}

// Velocity and the current move are not carried over. A value added here also has to be added to
// InterSceneData and restore_scene_data, or it is lost at the room change.
InterSceneData PlayerCharacter::capture_scene_data() const {
    InterSceneData d;
    d.facing_direction = facing_direction;
    d.hp = health.hp;
    d.coins_toward_health = health.coins_toward_health;
    d.collected_nozzles = pack.collected_nozzles;
    d.current_nozzle = pack.current_nozzle;
    d.water = pack.water;
    d.aquapak_power = pack.power;
    return d;
}

void PlayerCharacter::restore_scene_data(const InterSceneData& d) {
    facing_direction = d.facing_direction;
    health.hp = d.hp;
    health.coins_toward_health = d.coins_toward_health;
    pack.collected_nozzles = d.collected_nozzles;
    pack.current_nozzle = d.current_nozzle;
    pack.water = d.water;
    pack.power = d.aquapak_power;
}

void PlayerCharacter::set_camera_smoothing(double speed) {
    if (camera_) camera_->set_smoothing_speed(real_t(speed));
}

// The offset and the position are opposite, so the picture stays in place while the point it turns
// around moves. For an offset of (5, 3) facing left, o is (-5, 3) and the sprite moves to (5, -3).
void PlayerCharacter::set_rotation_origin(int facing, Vector2 offset) {
    if (!character_sprite_) return;
    Vector2 o(offset.x * facing, offset.y);
    if (character_sprite_->has_property("offset")) character_sprite_->set("offset", o);
    character_sprite_->set_position(-o);
}

void PlayerCharacter::start_interaction() {
    if (state == SPIN) end_spin();
    end_aquapak();
}

Area2D* PlayerCharacter::feet_area() const { return feet_; }

// The player's own body may lie inside its own areas and must not count as ground, or the failsafe
// could report a floor in mid-air.
bool PlayerCharacter::area_touches_solid(const Area2D* area) const {
    if (!area) return false;
    for (CollisionObject2D* body : area->get_overlapping_bodies()) {
        if (body != this) return true;
    }
    return false;
}

void PlayerCharacter::on_water_entered(Object* area) {
    Node* node = object_cast<Node>(area);
    if (!node || !node->is_in_group("water")) return;
    // Set before switch_state, which reads it: a spin carried into the water then plays its water
    // ending.
    swim.swimming = true;
    ++swim.water_areas;
    switch_state(NEUTRAL);
    pack.water = std::max(pack.water, 100.0);
}

void PlayerCharacter::on_water_exited(Object* area) {
    Node* node = object_cast<Node>(area);
    if (!node || !node->is_in_group("water")) return;
    // Water areas can overlap or adjoin. Going from one into the next, the count runs 1, 2, 1, and
    // swimming goes on until it reaches 0.
    if (--swim.water_areas > 0) return;
    // Brings a count below zero back to 0, so an exit without a matching entry cannot spoil the
    // next one.
    swim.water_areas = 0;
    swim.swimming = false;
    // A hop out of the surface.
    if (vel.y < 0 && !pack.strain && !is_spinning()) vel.y -= 3;
}

// --- Terrain and sounds ---

std::string PlayerCharacter::terrain_typestring_for_layer(uint32_t collision_layer) {
    // The shift brings bits 16 to 23 down to 0 to 7, and each case matches a single bit: bit 23
    // alone gives 128, grass. A solid with two terrain bits, such as 128 + 64 = 192, matches no
    // case and sounds generic.
    switch ((collision_layer & TERRAIN_MASK) >> 16) {
        case 128: return "grass";
        case 64: return "metal";
        case 32: return "snow";
        case 16: return "cloud";
        case 8: return "ice";
        case 4: return "sand";
        case 2: return "wood";
        default: return "generic";
    }
}

std::string PlayerCharacter::terrain_typestring(const CollisionObject2D* solid) {
    return solid ? terrain_typestring_for_layer(solid->get_collision_layer()) : std::string("generic");
}

void PlayerCharacter::step_sound() {
    // With nothing under the ray there is no collider to ask for its terrain, so no step is heard.
    if (!step_check_ || !step_check_->is_colliding()) return;
    play_sfx("step", terrain_typestring(step_check_->get_collider()));
}

// An unknown kind and group, an empty group or a missing player node gives silence, not an error,
// so a misspelt name goes unnoticed.
void PlayerCharacter::play_sfx(std::string_view kind, std::string_view group) {
    const SoundGroup* sounds = find_sound_group(kind, group);
    if (!sounds || sounds->files.empty()) return;
    Node* player = get_node_or_null(std::string(sound_player_for(kind)));
    if (!player) return;
    // The range includes both ends, hence the - 1: three files give an index from 0 to 2. The test
    // for an empty group above keeps the upper end from becoming -1.
    const std::string& file = sounds->files[size_t(sound_random_.randi_range(0, int64_t(sounds->files.size()) - 1))];
    player->set("stream", file);
    // switch_state leaves SpinSFX paused, so the pause has to be lifted before a spin sound can be
    // heard.
    if (kind == "spin" || kind == "spin_end") player->set("stream_paused", false);
    player->call("play", {0.0});
}

}  // namespace pello
