#pragma once
// CoinEntity: a coin that moves, dropped by defeated enemies and broken boxes. Its pickup is
// the child `PickupArea` (a CoinPickup with parent_is_root set, so collecting it removes the
// whole coin).
//
// A coin that is not `dropped` stays where it was placed. A dropped one is thrown out by
// pop_velocity(), falls, bounces with halving speed and slows on the ground. For its first
// `active_timer` steps it cannot be collected: a coin popping out of an enemy the player has
// just stomped would otherwise be taken before it is seen.

#include <memory>
#include <string>

#include "engine/math/vector2.h"
#include "game/classes/entity/entity.h"

namespace pello {

class CoinPickup;

class CoinEntity : public Entity {
    PELLO_CLASS(CoinEntity, Entity)
public:
    // Pixels per step added to vel.y each step while dropped.
    static constexpr double COIN_GRAVITY = 0.2;
    // Fall damping per step, in water and out of it.
    static constexpr double FALL_DAMP_WATER = 0.88;
    static constexpr double FALL_DAMP_AIR = 0.98;
    // Sideways speed kept per step on the ground, and off a wall (reversed).
    static constexpr double FLOOR_FRICTION = 0.75;
    static constexpr double WALL_BOUNCE = -0.5;
    // Throw-out speed: sideways up to +-2 and up 7, scaled to this coin's smaller world.
    static constexpr double POP_SCALE = 0.53;
    static constexpr double POP_UP = -7 * POP_SCALE;

    // The yellow coin that enemies and broken boxes drop.
    static constexpr const char* DROPPED_SCENE = "classes/pickup/coin/yellow/coin_yellow";

    static void bind(ClassBinder<CoinEntity>& b);

    // A dropped yellow coin at `position` carrying flag `pickup_id`, not yet in the tree
    // and not yet thrown. Null, with `error` saying why, when the scene cannot be made.
    static std::unique_ptr<CoinEntity> make_dropped(int pickup_id, Vector2 position, std::string* error);

    CoinPickup* get_pickup_node() const;
    // Sets the throw-out velocity, with a random sideways part from Singleton's generator.
    void pop_velocity();

    bool dropped = false;
    int active_timer = 30;

protected:
    void _ready_override() override;
    void _physics_step() override;

private:
    void set_pickup_active(bool active);
};

}  // namespace pello
