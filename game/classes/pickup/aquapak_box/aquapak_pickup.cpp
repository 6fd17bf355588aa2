/*
 * Gives the collecting player a nozzle and water, after the inherited award step.
 */
#include "game/classes/pickup/aquapak_box/aquapak_pickup.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "game/classes/player/player_character.h"

namespace pello {

void AquapakPickup::bind(ClassBinder<AquapakPickup>& b) { b.field("nozzle_award", &AquapakPickup::nozzle_award); }

void AquapakPickup::_award_pickup(Object* body) {
    Pickup::_award_pickup(body);
    auto* player = object_cast<PlayerCharacter>(body);
    if (!player) return;
    player->pack.current_nozzle = nozzle_award;
    // Taking the larger value never drains a pack: 40 becomes 100, while 120 would stay 120.
    player->pack.water = std::max(player->pack.water, FULL_WATER);
}

}  // namespace pello
