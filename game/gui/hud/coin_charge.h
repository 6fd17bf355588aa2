#pragma once
// CoinCharge: the life meter's coin-charge sprite (its `CoinMeter` and `PowerIndicator`).
// "charge" shows one frame per coin collected toward the next health point (0 to 5); "flash"
// plays once when the charge turns into health. A charge level that arrives during the flash
// is kept and shown when the flash ends, so the flash is never cut short.

#include "game/gui/hud/hud_sprite.h"

namespace pello {

class CoinCharge : public HudSprite {
    PELLO_CLASS(CoinCharge, HudSprite)
public:
    static void bind(ClassBinder<CoinCharge>& b);

    void flash();
    void set_charge_level(int level);

    // A charge level waiting for the flash to end; -1 for none.
    int _temp_frame = 0;

protected:
    void _ready() override;

private:
    void on_animation_finished();
};

}  // namespace pello
