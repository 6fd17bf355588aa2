#pragma once
// Bottle: a pickup that refills the water pack by `amount`, never above FULL_WATER. A full
// pack still collects it (and gains nothing), so bottles do not pile up under a full player.

#include "game/classes/pickup/pickup.h"

namespace pello {

class Bottle : public Pickup {
    PELLO_CLASS(Bottle, Pickup)
public:
    static constexpr double FULL_WATER = 100;

    static void bind(ClassBinder<Bottle>& b);

    int amount = 15;

protected:
    void _award_pickup(Object* body) override;
};

}  // namespace pello
