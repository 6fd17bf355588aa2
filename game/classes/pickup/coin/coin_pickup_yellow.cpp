/*
 * Completes the inherited award step first, then credits the yellow coin's value through
 * _add_coins.
 */
#include "game/classes/pickup/coin/coin_pickup_yellow.h"

#include "engine/core/class_binder.h"

namespace pello {

void CoinPickupYellow::bind(ClassBinder<CoinPickupYellow>& /*b*/) {}

void CoinPickupYellow::_award_pickup(Object* body) {
    CoinPickup::_award_pickup(body);
    _add_coins(VALUE, body);
}

}  // namespace pello
