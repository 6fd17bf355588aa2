#pragma once
// AquapakPickup: the nozzle a nozzle box releases. Collecting it equips `nozzle_award` and
// fills the water pack to at least FULL_WATER; then the usual collection follows (sound,
// effect, removal of its carrier, flag). It rides on an AquapakEntity, so it is made with
// parent_is_root set.

#include "game/classes/pickup/pickup.h"

namespace pello {

class AquapakPickup : public Pickup {
    PELLO_CLASS(AquapakPickup, Pickup)
public:
    static constexpr double FULL_WATER = 100;

    static void bind(ClassBinder<AquapakPickup>& b);

    // A Singleton::Nozzles value.
    int nozzle_award = 0;

protected:
    void _award_pickup(Object* body) override;
};

}  // namespace pello
