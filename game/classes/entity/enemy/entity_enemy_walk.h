#pragma once
// EntityEnemyWalk: the walk of ground enemies. Without a target it wanders: walks toward
// its facing at up to 1 pixel per step, turns at walls and (with an edge probe) at ledges,
// and turns by itself after 120 steps at the next moment its sprite shows frame 0. A body
// entering the alert area becomes the target; the enemy then chases it at up to 2 pixels
// per step, ignoring ledges, until the body leaves the aware area or becomes locked (a
// warp, a dialog). Footsteps sound on the sprite frames marked in `step_indexes`, once per
// run of marked frames.
//
// Facing: `mirror` true faces and walks left. The edge probe (a downward ray) sits in front
// of the enemy: its x offset is mirrored whenever the enemy turns.

#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/random.h"
#include "game/classes/entity/enemy/entity_enemy.h"

namespace pello {

class RayCast2D;

class EntityEnemyWalk : public EntityEnemy {
    PELLO_CLASS(EntityEnemyWalk, EntityEnemy)
public:
    // Wander: top speed and its change per step, pixels per step.
    static constexpr double WANDER_SPEED = 1;
    static constexpr double WALK_ACCEL = 0.1;
    // Steps of wandering before the enemy turns by itself.
    static constexpr int WANDER_TURN_STEPS = 120;
    // Chase: top speed, the band in which the target counts as level with the enemy, the
    // sideways distance beyond which the target is always chased, the slowing factor while
    // the target is above or below, and the edge probe's offset while chasing.
    static constexpr double CHASE_SPEED = 2;
    static constexpr double CHASE_LEVEL_BAND = 26;
    static constexpr double CHASE_SIDE_DISTANCE = 20;
    static constexpr double CHASE_SLOWING = 0.85;
    static constexpr double CHASE_PROBE_OFFSET = 9;
    // Footstep pitch range.
    static constexpr double STEP_PITCH_LOW = 0.9;
    static constexpr double STEP_PITCH_HIGH = 1.1;

    static void bind(ClassBinder<EntityEnemyWalk>& b);

    void set_disabled(bool value) override;

    // Flips the facing and the edge probe's offset.
    void turn_around();
    // The body being chased, or null.
    Node2D* get_target() const;
    void set_target(Node2D* body);

    void _on_AlertArea_body_entered(Object* body);
    void _on_AwareArea_body_exited(Object* body);

    bool stepped = false;
    int wander_dist = 0;
    std::vector<bool> step_indexes;

    std::string _alert_area_path = "AlertArea";
    std::string _aware_area_path = "AwareArea";
    std::string _edge_check_path = "EdgeCheck";
    std::string _sfx_step_path = "SFXStep";

    Area2D* alert_area = nullptr;
    Area2D* aware_area = nullptr;
    RayCast2D* edge_check = nullptr;
    AudioStreamPlayer2D* sfx_step = nullptr;

protected:
    void _ready_override() override;
    void _connect_signals() override;
    void _preempt_all_node_readies() override;
    void _physics_step() override;

    // --- Hooks ---
    // Whether the enemy may steer this step. The base: on the floor.
    virtual bool _move_condition();
    // A target was acquired. The base does nothing.
    virtual void _target_alert(Node2D* body);
    // The walk without a target.
    virtual void _wander();
    // The walk toward the target.
    virtual void _chase(Node2D* target);

    void footsteps();
    // Wall and ledge turning of the wander (no walking).
    void wander_turns();

private:
    ObjectId target_;
    // Footstep pitch has its own source, apart from the game's seeded generator.
    Random step_random_;
};

}  // namespace pello
