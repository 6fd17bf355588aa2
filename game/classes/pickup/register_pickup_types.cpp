/*
 * Registers each pickup class with ClassDB by its C++ type, which is why the header of every class
 * is included here. A new collectable needs both its include and its own line in
 * `register_pickup_types`; without that line this function leaves it unknown to ClassDB.
 */
#include "game/classes/pickup/register_pickup_types.h"

#include "engine/core/class_db.h"
#include "game/classes/pickup/aquapak_box/aquapak_box.h"
#include "game/classes/pickup/aquapak_box/aquapak_entity.h"
#include "game/classes/pickup/aquapak_box/aquapak_pickup.h"
#include "game/classes/pickup/aquapak_box/box_break_sprite.h"
#include "game/classes/pickup/bottle/bottle.h"
#include "game/classes/pickup/coin/coin_entity.h"
#include "game/classes/pickup/coin/coin_particles.h"
#include "game/classes/pickup/coin/coin_pickup.h"
#include "game/classes/pickup/coin/coin_pickup_blue.h"
#include "game/classes/pickup/coin/coin_pickup_red.h"
#include "game/classes/pickup/coin/coin_pickup_yellow.h"
#include "game/classes/pickup/heart/twirl_heart.h"
#include "game/classes/pickup/pickup.h"
#include "game/classes/pickup/shine/shine.h"

namespace pello {

void register_pickup_types() {
    ClassDB::register_class<Pickup>();
    ClassDB::register_class<CoinPickup>();
    ClassDB::register_class<CoinPickupYellow>();
    ClassDB::register_class<CoinPickupRed>();
    ClassDB::register_class<CoinPickupBlue>();
    ClassDB::register_class<CoinParticles>();
    ClassDB::register_class<CoinEntity>();
    ClassDB::register_class<Bottle>();
    ClassDB::register_class<AquapakPickup>();
    ClassDB::register_class<AquapakEntity>();
    ClassDB::register_class<AquapakBox>();
    ClassDB::register_class<BoxBreakSprite>();
    // These two derive from `Area2D` directly, so they have none of `Pickup`'s flag ids, hooks or
    // respawn timer, but they are registered with the rest.
    ClassDB::register_class<Shine>();
    ClassDB::register_class<TwirlHeart>();
}

}  // namespace pello
