/*
 * Adds water to the collecting player's pack after the inherited award step.
 */
#include "game/classes/pickup/bottle/bottle.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "game/classes/player/player_character.h"

namespace pello {

void Bottle::bind(ClassBinder<Bottle>& b) { b.field("amount", &Bottle::amount); }

void Bottle::_award_pickup(Object* body) {
    Pickup::_award_pickup(body);
    auto* player = object_cast<PlayerCharacter>(body);
    // At 90, an amount of 15 gives 100. The test also keeps min from lowering a pack already above
    // the limit.
    if (player && player->pack.water < FULL_WATER)
        player->pack.water = std::min(player->pack.water + amount, FULL_WATER);
}

}  // namespace pello
