#pragma once
// CoinPickupRed: a red coin, worth 2 coins and one red coin.

#include "game/classes/pickup/coin/coin_pickup.h"

namespace pello {

class CoinPickupRed : public CoinPickup {
    PELLO_CLASS(CoinPickupRed, CoinPickup)
public:
    static constexpr int VALUE = 2;

    static void bind(ClassBinder<CoinPickupRed>& b);

protected:
    void _award_pickup(Object* body) override;
};

}  // namespace pello
