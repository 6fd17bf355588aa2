#pragma once
// CoinPickupBlue: a blue coin, worth 5.

#include "game/classes/pickup/coin/coin_pickup.h"

namespace pello {

class CoinPickupBlue : public CoinPickup {
    PELLO_CLASS(CoinPickupBlue, CoinPickup)
public:
    static constexpr int VALUE = 5;

    static void bind(ClassBinder<CoinPickupBlue>& b);

protected:
    void _award_pickup(Object* body) override;
};

}  // namespace pello
