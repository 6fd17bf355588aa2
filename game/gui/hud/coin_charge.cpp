#include "game/gui/hud/coin_charge.h"

#include "engine/core/class_binder.h"

namespace pello {

void CoinCharge::bind(ClassBinder<CoinCharge>& b) {
    b.field("_temp_frame", &CoinCharge::_temp_frame, PropertyUsage::NONE)
        .method("flash", &CoinCharge::flash)
        .method("set_charge_level", &CoinCharge::set_charge_level);
}

void CoinCharge::_ready() {
    set_animation("charge");
    stop();
    set_frame(0);
    connect("animation_finished", this, [this](const Array&) { on_animation_finished(); });
}

void CoinCharge::flash() { play("flash"); }

void CoinCharge::set_charge_level(int level) {
    if (get_animation() == "flash") {
        _temp_frame = level;
    } else {
        set_frame(level);
    }
}

void CoinCharge::on_animation_finished() {
    // "charge" is never played, only shown frame by frame, so this is the end of a flash.
    set_animation("charge");
    stop();
    set_frame(0);
    if (_temp_frame != -1) {
        set_frame(_temp_frame);
        _temp_frame = -1;
    }
}

}  // namespace pello
