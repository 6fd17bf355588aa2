/*
 * Slides a tiled picture sideways, lifts it from the bottom of the window after a wait, and then
 * flashes a child layer over it. Each backdrop step sets the scale and scroll, advances the timers
 * and places the rectangle. The copy to the child comes last because it takes the values just
 * worked out.
 */
#include "game/scenes/menus/title/planet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"
#include "game/scenes/menus/title/title.h"
#include "game/scenes/menus/title/title_ease.h"

namespace pello {

void Planet::bind(ClassBinder<Planet>& b) {
    b.field("scroll", &Planet::scroll, PropertyUsage::NONE)
        .field("wait", &Planet::wait, PropertyUsage::NONE)
        .field("p", &Planet::p, PropertyUsage::NONE);
}

void Planet::_ready() {
    if (auto* flash = object_cast<BackdropLayer>(get_node_or_null("Flash"))) {
        flash->set_as_top_level(true);
        flash->set_modulate(flash->get_modulate().with_alpha(0));
    }
}

void Planet::_backdrop_step(double dmod) {
    const double s = Title::scale_of(*this);
    const Vector2 window = this->window_size();
    set_scale(Vector2(s, s));
    scroll += SCROLL_RATE * s * dmod;
    const double tile = texture_width() * s;
    // With tiles 200 wide, a scroll of 450 gives a margin of -50. The test on tile avoids a
    // division by zero when the width is 0.
    margin_left = tile > 0 ? -std::fmod(scroll, tile) : 0;
    if (wait < WAIT_FRAMES) {
        wait += dmod;
    } else {
        // Stops at 98, which is FLASH_START plus FLASH_FRAMES, the point where the flash has faded
        // back to 0.
        p = std::min(p + dmod, END_FRAMES);
    }
    // Anchored to the top with the rectangle reaching the bottom; the pivot on the bottom
    // edge makes the scaled picture grow upward from there.
    anchor_top = 0;
    anchor_bottom = 1;
    margin_bottom = 0;
    // The min holds the ease input at 1 once the rise is over, since p runs on to time the flash.
    margin_top = window.y - RISE * title_ease(std::min(p, RISE_FRAMES) / RISE_FRAMES);
    pivot_offset = Vector2(0, window.y - margin_top);

    if (auto* flash = object_cast<BackdropLayer>(get_node_or_null("Flash"))) {
        flash->set_scale(get_scale());
        flash->anchor_left = anchor_left;
        flash->anchor_right = anchor_right;
        flash->anchor_top = anchor_top;
        flash->anchor_bottom = anchor_bottom;
        flash->margin_left = margin_left;
        flash->margin_right = margin_right;
        flash->margin_top = margin_top;
        flash->margin_bottom = margin_bottom;
        flash->pivot_offset = pivot_offset;
        flash->fill_below = fill_below;
        // Starts near 0.25 just after frame 68 and falls in a straight line: at p 83 it is (1 - 15
        // / 30) * 0.25 = 0.125.
        const double a = p > FLASH_START ? (1 - (p - FLASH_START) / FLASH_FRAMES) * FLASH_OPACITY : 0;
        flash->set_modulate(flash->get_modulate().with_alpha(float(std::clamp(a, 0.0, FLASH_OPACITY))));
    }
}

}  // namespace pello
