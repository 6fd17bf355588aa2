/*
 * Alternates between waiting at the left and sweeping right, with the countdown alone deciding
 * which.
 */
#include "game/scenes/menus/title/shine_mask.h"

#include "engine/core/class_binder.h"

namespace pello {

void ShineMask::bind(ClassBinder<ShineMask>& b) { b.field("countdown", &ShineMask::countdown, PropertyUsage::NONE); }

void ShineMask::_process(double delta) {
    const double dmod = 60 * delta;
    Vector2 pos = get_position();
    if (countdown > 0) {
        countdown -= dmod;
        pos.x = START_X;
    } else {
        pos.x += SPEED * dmod;
        // From -255 at 30 a frame, the sixteenth step reaches 225 and ends the sweep; the next
        // frame puts the light back at START_X.
        if (pos.x > END_X) countdown = LATER_WAIT;
    }
    set_position(pos);
}

}  // namespace pello
