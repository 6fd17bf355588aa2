/*
 * Completes the inherited award step first, then credits the blue coin's value through _add_coins.
 */
#include "game/classes/pickup/coin/coin_pickup_blue.h"

#include "engine/core/class_binder.h"

namespace pello {

void CoinPickupBlue::bind(ClassBinder<CoinPickupBlue>& /*b*/) {}

void CoinPickupBlue::_award_pickup(Object* body) {
    CoinPickup::_award_pickup(body);
    _add_coins(VALUE, body);
}

}  // namespace pello
