/*
 * Moves a scaled sprite up the sky: each frame advances the phase, steps to the next season when a
 * rise ends, and works out the position afresh from phase, season and window size.
 */
#include "game/scenes/menus/title/mushmoon.h"

#include "engine/core/class_binder.h"
#include "game/gui/options/menu_helpers.h"
#include "game/scenes/menus/title/title.h"

namespace pello {

void Mushmoon::bind(ClassBinder<Mushmoon>& b) {
    b.field("p", &Mushmoon::p, PropertyUsage::NONE).field("c", &Mushmoon::c, PropertyUsage::NONE);
}

Vector2 Mushmoon::position_at(double p, int season, Vector2 window) {
    // In a 640 by 360 window season 0 starts at (512, 360) and reaches (416, -180) at phase 1.5;
    // season 8 starts at x 0.
    return Vector2(window.x / 10 * (8 - season) - window.x / 10 * p, window.y * (1 - p));
}

void Mushmoon::_process(double delta) {
    MenuSprite::_process(delta);
    const double s = Title::scale_of(*this);
    set_scale(Vector2(s, s));
    p += PHASE_RATE * 60 * delta;
    if (p >= PHASE_END) {
        p = 0;
        c = (c + 1) % SEASONS;
    }
    set_position(position_at(p, c, menu_window_size(*this)));
}

}  // namespace pello
