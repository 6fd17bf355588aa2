#pragma once
// EntityEnemy: the base of every enemy the player can defeat.
//
// Three overlap areas decide who hurts whom: a stomp hurtbox on top (the player's stomp
// sensor, its "Feet" area, lands in it), a strike hurtbox (the player spins or dives into
// it, or a sliding shell runs into it) and a hitbox (touching it hurts the player). The
// base throws a struck enemy away from what struck it, tells the subclass when it lands,
// and on death drops the coins whose flags are still clear, leaves a puff of smoke and goes.
//
// Subclasses decide what a stomp does and what happens on landing through the hooks
// `_hurt_stomp`, `_hurt_struck`, `_struck_land` and `_strike_check`; the base step runs
// after the entity's gravity and move:
//   1. struck, not stomped, on the floor and falling: `_struck_land()` (every such step);
//   2. with `inside_check`, every body inside the strike hurtbox is tested again;
//   3. a body in the hitbox is hurt unless the enemy is struck or stomped.
//
// Coins: `coin_count` flag ids are claimed in one call when the enemy enters the room, so
// the same enemy gets the same ids on every visit; a coin whose flag is set (collected on
// an earlier visit) is not dropped again.

#include <string>
#include <vector>

#include "engine/core/object_id.h"
#include "game/classes/entity/entity_mirrorable.h"

namespace pello {

class Area2D;
class AudioStreamPlayer2D;
class Node2D;

class EntityEnemy : public EntityMirrorable {
    PELLO_CLASS(EntityEnemy, EntityMirrorable)
public:
    // Thrown when struck: upward kick, and the sideways speed (12 + |vel.x| / 1.5) * 0.36,
    // so an enemy at rest flies off at 4.32 pixels per step.
    static constexpr double STRUCK_RISE = 2.63;
    static constexpr double STRUCK_BASE_SPEED = 12;
    static constexpr double STRUCK_SPEED_FACTOR = 0.36;
    // A dive or rollout must move faster than this sideways to strike.
    static constexpr double STRIKE_MIN_SPEED = 1;

    static void bind(ClassBinder<EntityEnemy>& b);

    // Chains the entity's version; then the areas stop (or resume) noticing and the sprite
    // stops (or resumes) playing. Safe before the enemy has entered the level.
    virtual void set_disabled(bool value);

    // Coins, smoke, removal. Only the first call does anything.
    void enemy_die();

    // Whether this enemy, as a body running into another enemy's strike hurtbox, strikes it
    // (a sliding shell does). The base never does.
    virtual bool strikes_enemies() const { return false; }

    // The body in the hitbox now, or null.
    Node2D* get_player_body() const;

    void _on_HurtboxStomp_area_entered(Object* area);
    void _on_HurtboxStrike_body_entered(Object* body);
    void _on_Hitbox_body_entered(Object* body);
    void _on_Hitbox_body_exited(Object* body);

    int coin_count = 1;
    bool inside_check = true;
    bool multi_stomp = false;
    bool dead = false;
    bool stomped = false;
    bool struck = false;
    std::vector<int> _pickup_ids;

    std::string _hurtbox_stomp_path = "HurtboxStomp";
    std::string _hurtbox_strike_path = "HurtboxStrike";
    std::string _hitbox_path = "Hitbox";
    std::string _sfx_stomp_path = "SFXStomped";
    std::string _sfx_struck_path = "SFXStruck";
    std::string _sfx_struck_land_path = "SFXStruckLanded";

    Area2D* hurtbox_stomp = nullptr;
    Area2D* hurtbox_strike = nullptr;
    Area2D* hitbox = nullptr;
    AudioStreamPlayer2D* sfx_stomp = nullptr;
    AudioStreamPlayer2D* sfx_struck = nullptr;
    AudioStreamPlayer2D* sfx_struck_landed = nullptr;

protected:
    void _ready_override() override;
    void _connect_signals() override;
    void _preempt_all_node_readies() override;
    void _physics_step() override;

    // --- Hooks ---
    // The base hands the stomp sound to a residual sound under the enemy's parent; it does
    // not set `stomped`.
    virtual void _hurt_stomp(Object* area);
    // The base plays the struck sound, sets `struck` and throws the enemy.
    virtual void _hurt_struck(Object* body);
    // The base plays the struck-landed sound as a residual sound.
    virtual void _struck_land();
    // Whether `body` strikes the enemy now.
    virtual bool _strike_check(Object* body);

    // The throw of a struck enemy, away from `body`.
    void throw_from(const Node2D* body);
    // Hands a sound part over to a residual sound under the enemy's parent and forgets it
    // (the residual sound removes it once it has played).
    void play_residual(AudioStreamPlayer2D*& sound);
    // Hurts the body in the hitbox, if any, unless the enemy is struck or stomped.
    void hitbox_check();
    // A stable frame from the position, so neighbouring enemies do not animate in step.
    int start_frame(int frame_count) const;

private:
    void drop_coins(Node* parent);
    void leave_smoke(Node* parent);

    ObjectId player_body_;
    bool died_ = false;
};

}  // namespace pello
