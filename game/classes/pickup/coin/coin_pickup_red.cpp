/*
 * Credits the coin's value and also counts it as red. Singleton's total and ProgressKeeper's
 * record are updated separately, so the absence of one does not stop the other.
 */
#include "game/classes/pickup/coin/coin_pickup_red.h"

#include "engine/core/class_binder.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/singleton.h"

namespace pello {

void CoinPickupRed::bind(ClassBinder<CoinPickupRed>& /*b*/) {}

void CoinPickupRed::_award_pickup(Object* body) {
    CoinPickup::_award_pickup(body);
    _add_coins(VALUE, body);
    if (Singleton* singleton = Singleton::of(*this)) ++singleton->red_coin_total;
    if (ProgressKeeper* progress = ProgressKeeper::of(*this)) progress->collect_red_coin(*this);
}

}  // namespace pello
