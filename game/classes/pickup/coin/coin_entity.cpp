/*
 * Builds and moves coins thrown into the level. make_dropped prepares a coin, which still has to
 * be added to the tree and thrown with pop_velocity; after that _physics_step counts down the
 * delay before collection and applies gravity, damping and bounces. dropped must be set before the
 * coin enters the tree, because _ready_override reads it to switch the pickup off.
 */
#include "game/classes/pickup/coin/coin_entity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "game/classes/global/singleton.h"
#include "game/classes/pickup/coin/coin_pickup.h"

namespace pello {

void CoinEntity::bind(ClassBinder<CoinEntity>& b) {
    b.field("dropped", &CoinEntity::dropped)
        .field("active_timer", &CoinEntity::active_timer)
        .method("get_pickup_node", &CoinEntity::get_pickup_node)
        .method("pop_velocity", &CoinEntity::pop_velocity);
}

CoinPickup* CoinEntity::get_pickup_node() const { return object_cast<CoinPickup>(get_node_or_null("PickupArea")); }

void CoinEntity::pop_velocity() {
    // Without a Singleton, r is 0.5 and the coin goes straight up. Otherwise r = 0 gives -1.06
    // sideways and r = 1 gives 1.06.
    Singleton* singleton = Singleton::of(*this);
    const double r = singleton ? singleton->rng.randf() : 0.5;
    vel.x = (r * 4 - 2) * POP_SCALE;
    vel.y = POP_UP;
}

void CoinEntity::_ready_override() {
    Entity::_ready_override();
    if (dropped && active_timer > 0) set_pickup_active(false);
}

void CoinEntity::set_pickup_active(bool active) {
    CoinPickup* area = get_pickup_node();
    // Only the noticing stops: the coin keeps spinning while it cannot be taken.
    if (area && !area->is_queued_for_deletion()) area->set_monitoring(active);
}

void CoinEntity::_physics_step() {
    if (!dropped) return;
    if (active_timer > 0) {
        --active_timer;
        if (active_timer == 0) set_pickup_active(true);
    }
    vel.y += COIN_GRAVITY;
    // Only falling is damped, which also limits it: the speed settles near 9.8 in air and 1.47 in
    // water.
    if (vel.y > 0) vel.y *= _water_bodies > 0 ? FALL_DAMP_WATER : FALL_DAMP_AIR;
    // The floor state comes from the previous move. Landing at 3 rebounds at -1.5; a rebound
    // slower than 0.5 rounds to 0, which ends the bouncing.
    if (is_on_floor()) {
        vel.y = -vel.y / 2;
        if (std::round(vel.y) == 0) vel.y = 0;
    }
    if (is_on_wall()) vel.x *= WALL_BOUNCE;
    if (is_on_floor()) vel.x *= FLOOR_FRICTION;
    move_and_slide(vel * 60.0, Vector2(0, -1));
}

std::unique_ptr<CoinEntity> CoinEntity::make_dropped(int pickup_id, Vector2 position, std::string* error) {
    std::string why;
    std::unique_ptr<Node> made = load_scene(DROPPED_SCENE, ResourceCache::get(), &why);
    if (!made) {
        if (error) *error = why;
        return nullptr;
    }
    if (!object_cast<CoinEntity>(made.get())) {
        if (error) *error = std::string(DROPPED_SCENE) + " is no CoinEntity";
        return nullptr;
    }
    // The type was checked above, so the cast holds; release() hands the sole ownership to the
    // typed pointer.
    std::unique_ptr<CoinEntity> coin(static_cast<CoinEntity*>(made.release()));
    CoinPickup* pickup = coin->get_pickup_node();
    if (!pickup) {
        if (error) *error = std::string(DROPPED_SCENE) + " has no PickupArea";
        return nullptr;
    }
    pickup->assign_pickup_id(pickup_id);
    coin->set_position(position);
    coin->dropped = true;
    return coin;
}

}  // namespace pello
