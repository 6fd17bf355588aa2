/*
 * Scrolls a tiled picture left for ever, at a speed that grows with the title scale.
 */
#include "game/scenes/menus/title/space.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "game/scenes/menus/title/title.h"

namespace pello {

void Space::bind(ClassBinder<Space>& b) { b.field("scroll", &Space::scroll, PropertyUsage::NONE); }

void Space::_backdrop_step(double dmod) {
    const double s = Title::scale_of(*this);
    set_scale(Vector2(s, s));
    scroll += SCROLL_RATE * s * dmod;
    const double tile = texture_width() * s;
    // With tiles 300 wide, a scroll of 750 gives a margin of -150; a width of 0 would make fmod
    // return NaN, hence the test.
    margin_left = tile > 0 ? -std::fmod(scroll, tile) : 0;
}

}  // namespace pello
