/*
 * Drives a walking enemy that wanders until a body enters its alert area, then chases it until
 * that body leaves the aware area or is a locked player. Each step runs the base enemy's step
 * first, then the footsteps, then either the chase or the wandering, which set the sideways speed
 * for a later move. The facing flag `mirror` and the side of the edge probe belong together, so
 * code that changes one also places the other.
 */
#include "game/classes/entity/enemy/entity_enemy_walk.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/player/player_character.h"

namespace pello {

namespace {

// False for anything that is not a player, so other bodies can remain targets.
bool is_locked(const Object* body) {
    const auto* player = object_cast<PlayerCharacter>(body);
    return player && player->locked;
}

}  // namespace

void EntityEnemyWalk::bind(ClassBinder<EntityEnemyWalk>& b) {
    b.field("step_indexes", &EntityEnemyWalk::step_indexes)
        .field("stepped", &EntityEnemyWalk::stepped, PropertyUsage::NONE)
        .field("wander_dist", &EntityEnemyWalk::wander_dist, PropertyUsage::NONE)
        .field("_alert_area_path", &EntityEnemyWalk::_alert_area_path)
        .field("_aware_area_path", &EntityEnemyWalk::_aware_area_path)
        .field("_edge_check_path", &EntityEnemyWalk::_edge_check_path)
        .field("_sfx_step_path", &EntityEnemyWalk::_sfx_step_path)
        .method("turn_around", &EntityEnemyWalk::turn_around)
        .method("_on_AlertArea_body_entered", &EntityEnemyWalk::_on_AlertArea_body_entered)
        .method("_on_AwareArea_body_exited", &EntityEnemyWalk::_on_AwareArea_body_exited);
}

void EntityEnemyWalk::set_disabled(bool value) {
    EntityEnemy::set_disabled(value);
    for (Area2D* area : {alert_area, aware_area}) {
        if (area) area->set_monitoring(!value);
    }
    if (edge_check) edge_check->set_enabled(!value);
}

void EntityEnemyWalk::turn_around() {
    mirror = !mirror;
    // Flips the probe across the enemy: (6, 4) becomes (-6, 4). Two calls in one step cancel out.
    if (edge_check) edge_check->set_position(edge_check->get_position() * Vector2(-1, 1));
}

Node2D* EntityEnemyWalk::get_target() const { return ObjectDB::get_as<Node2D>(target_); }

void EntityEnemyWalk::set_target(Node2D* body) { target_ = body ? body->get_instance_id() : ObjectId(); }

void EntityEnemyWalk::_ready_override() {
    EntityEnemy::_ready_override();
    // The probe is placed for a right-facing enemy in the scene.
    if (mirror && edge_check) edge_check->set_position(edge_check->get_position() * Vector2(-1, 1));
}

void EntityEnemyWalk::_connect_signals() {
    EntityEnemy::_connect_signals();
    _connect_node_signal_if_exists(alert_area, "body_entered", this, "_on_AlertArea_body_entered");
    _connect_node_signal_if_exists(aware_area, "body_exited", this, "_on_AwareArea_body_exited");
}

void EntityEnemyWalk::_preempt_all_node_readies() {
    EntityEnemy::_preempt_all_node_readies();
    alert_area = _preempt_node_ready(alert_area, _alert_area_path);
    aware_area = _preempt_node_ready(aware_area, _aware_area_path);
    edge_check = _preempt_node_ready(edge_check, _edge_check_path);
    sfx_step = _preempt_node_ready(sfx_step, _sfx_step_path);
}

void EntityEnemyWalk::_physics_step() {
    EntityEnemy::_physics_step();
    footsteps();
    Node2D* target = get_target();
    // A locked player is dropped at once, and the enemy wanders in this same step.
    if (target && is_locked(target)) {
        set_target(nullptr);
        target = nullptr;
    }
    if (target) {
        _chase(target);
    } else {
        _wander();
    }
}

void EntityEnemyWalk::footsteps() {
    if (!sprite) return;
    const int frame = sprite->get_frame();
    // step_indexes is read as one mark per frame, not a list of frame numbers: marks on entries 1
    // and 3 sound on frames 1 and 3. Frames past its end are unmarked.
    const bool marked = frame >= 0 && frame < int(step_indexes.size()) && step_indexes[size_t(frame)];
    if (!marked) {
        stepped = false;
        return;
    }
    // A frame lasts several steps, so `stepped` holds the sound back until an unmarked frame
    // clears it. Two marked frames in a row therefore sound once.
    if (stepped) return;
    if (sfx_step) {
        sfx_step->set_pitch_scale(step_random_.randf_range(STEP_PITCH_LOW, STEP_PITCH_HIGH));
        sfx_step->play();
    }
    stepped = true;
}

// Gates both wandering and chasing; an override changes when the enemy may steer.
bool EntityEnemyWalk::_move_condition() { return is_on_floor(); }

void EntityEnemyWalk::_target_alert(Node2D* /*body*/) {}

void EntityEnemyWalk::wander_turns() {
    if (is_on_wall()) {
        vel.x = 0;
        turn_around();
        wander_dist = 0;
    }
    if (edge_check) {
        // In the air the probe would find no ground and be read as an edge, so it is switched off
        // there.
        edge_check->set_enabled(is_on_floor());
        if (edge_check->is_enabled()) {
            // The ray moved with the enemy (and maybe turned) since the world cast it.
            edge_check->force_raycast_update();
            if (!edge_check->is_colliding()) turn_around();
        }
    }
}

void EntityEnemyWalk::_wander() {
    if (!_move_condition()) return;
    wander_turns();
    if (sprite) {
        sprite->set_speed_scale(1);
        sprite->play();
    }
    // Read after wander_turns, so a turn made there already steers this step.
    const double goal = mirror ? -WANDER_SPEED : WANDER_SPEED;
    // Nears the goal by WALK_ACCEL a step without passing it, also when slowing down from a faster
    // chase.
    vel.x = vel.x < goal ? std::min(vel.x + WALK_ACCEL, goal) : std::max(vel.x - WALK_ACCEL, goal);
    ++wander_dist;
    // Once the count is reached the turn still waits for frame 0, so the walk cycle is not cut
    // short; hence >= and not ==.
    if (wander_dist >= WANDER_TURN_STEPS && (!sprite || sprite->get_frame() == 0)) {
        wander_dist = 0;
        turn_around();
    }
}

void EntityEnemyWalk::_chase(Node2D* target) {
    // Comes before the move condition, so a wall stops the enemy in the air too.
    if (is_on_wall()) vel.x = 0;
    if (!_move_condition()) return;
    // The legs quicken with speed: 1 pixel per step plays at 1.5 times the normal rate.
    if (sprite) sprite->set_speed_scale(std::abs(vel.x) / 2 + 1);
    const Vector2 d = target->get_global_position() - get_global_position();
    // At about the target's height any sideways gap is chased. Well above or below it, only a gap
    // over CHASE_SIDE_DISTANCE counts, which keeps the enemy from flipping back and forth under
    // its target.
    const bool level = std::abs(d.y) < CHASE_LEVEL_BAND;
    // Sets the side outright, since this runs every step and a flip would alternate. The chase
    // does not read the probe, so edges do not stop it; the placing serves the wandering that
    // follows.
    auto set_probe = [this](double x) {
        if (edge_check) edge_check->set_position(Vector2(x, edge_check->get_position().y));
    };
    if (d.x < -CHASE_SIDE_DISTANCE || (d.x < 0 && level)) {
        vel.x = std::max(vel.x - WALK_ACCEL, -CHASE_SPEED);
        mirror = true;
        if (sprite) sprite->play();
        set_probe(-CHASE_PROBE_OFFSET);
    } else if (d.x > CHASE_SIDE_DISTANCE || (d.x > 0 && level)) {
        vel.x = std::min(vel.x + WALK_ACCEL, CHASE_SPEED);
        mirror = false;
        if (sprite) sprite->play();
        set_probe(CHASE_PROBE_OFFSET);
    } else {
        vel.x *= CHASE_SLOWING;
        // Stops only on frame 0, so the enemy does not freeze in mid-stride.
        if (sprite && sprite->get_frame() == 0) sprite->stop();
    }
}

void EntityEnemyWalk::_on_AlertArea_body_entered(Object* body) {
    auto* node = object_cast<Node2D>(body);
    // The first target is kept: others entering during a chase are ignored.
    if (!node || get_target() || stomped || is_locked(body)) return;
    mirror = node->get_global_position().x < get_global_position().x;
    // The probe goes where the enemy now faces.
    if (edge_check) {
        // Taking the absolute value first makes the result right whichever side the probe was on.
        const double x = std::abs(edge_check->get_position().x);
        edge_check->set_position(Vector2(mirror ? -x : x, edge_check->get_position().y));
    }
    set_target(node);
    wander_dist = 0;
    // Called last, so an override sees the new facing and target and may change them.
    _target_alert(node);
}

void EntityEnemyWalk::_on_AwareArea_body_exited(Object* body) {
    // Leaving the alert area alone does not end a chase; only the target's own exit from the aware
    // area does.
    if (body && body->get_instance_id() == target_) set_target(nullptr);
}

}  // namespace pello
