/*
 * Advances a wrapping phase each frame and turns it into a point on a sine arc stretched over the
 * current window width.
 */
#include "game/scenes/menus/title/magmoon.h"

#include <cmath>
#include <numbers>

#include "engine/core/class_binder.h"
#include "game/gui/options/menu_helpers.h"
#include "game/scenes/menus/title/title.h"

namespace pello {

void Magmoon::bind(ClassBinder<Magmoon>& b) { b.field("p", &Magmoon::p, PropertyUsage::NONE); }

Vector2 Magmoon::position_at(double p, double width) {
    // Phase 0.1 gives the left edge at y = 90, 0.6 the middle at y = 45, and 1.1 the right edge at
    // y = 90 again.
    return Vector2(width * (p - 0.1), 90 - 45 * std::sin((p - 0.1) * std::numbers::pi));
}

void Magmoon::_process(double delta) {
    MenuSprite::_process(delta);
    const double s = Title::scale_of(*this);
    set_scale(Vector2(s, s));
    p = std::fmod(p + PHASE_RATE * 60 * delta, PHASE_WRAP);
    set_position(position_at(p, menu_window_size(*this).x));
}

}  // namespace pello
