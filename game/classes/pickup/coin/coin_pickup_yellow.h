/*
 * Declares a coin that differs from its base only in adding a fixed value when it is awarded.
 */
#pragma once
// CoinPickupYellow: a yellow coin, worth 1.

#include "game/classes/pickup/coin/coin_pickup.h"

namespace pello {

class CoinPickupYellow : public CoinPickup {
    PELLO_CLASS(CoinPickupYellow, CoinPickup)
public:
    static constexpr int VALUE = 1;

    static void bind(ClassBinder<CoinPickupYellow>& b);

protected:
    void _award_pickup(Object* body) override;
};

}  // namespace pello
