/*
 * Runs the logo's drop and flash on two counters in sixtieths of a second: `p` stands still until
 * `wait` is full, and the height and the flash's opacity are then worked out afresh from `p` every
 * frame.
 */
#include "game/scenes/menus/title/logo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/canvas_item.h"
#include "engine/core/class_binder.h"
#include "game/gui/options/menu_helpers.h"
#include "game/scenes/menus/title/title.h"
#include "game/scenes/menus/title/title_ease.h"

namespace pello {

void Logo::bind(ClassBinder<Logo>& b) {
    b.field("wait", &Logo::wait, PropertyUsage::NONE).field("p", &Logo::p, PropertyUsage::NONE);
}

void Logo::_ready() {
    if (auto* flash = object_cast<CanvasItem>(get_node_or_null("Flash"))) {
        flash->set_modulate(flash->get_modulate().with_alpha(0));
    }
}

void Logo::_process(double delta) {
    const double dmod = 60 * delta;
    const double s = Title::scale_of(*this);
    const Vector2 window = menu_window_size(*this);
    set_scale(Vector2(s, s));
    if (wait < WAIT_FRAMES) {
        wait += dmod;
    } else {
        p = std::min(p + dmod, END_FRAMES);
    }
    const double drop = title_ease(std::min(p, DROP_FRAMES) / DROP_FRAMES);
    // With `drop` at 0 this is -104 * s, just above the window; at 1 the start height cancels out
    // and the rounded 3/8 of the window height is left, 135 for a height of 360.
    const double y = -START_HEIGHT * s + drop * (START_HEIGHT * s + std::round(window.y / 8 * 3));
    set_position(Vector2(std::round(window.x / 2), y));
    if (p > DROP_FRAMES) {
        if (auto* flash = object_cast<CanvasItem>(get_node_or_null("Flash"))) {
            // Halfway through the fade, at p = 90, this gives (1 - 30 / 60) * 0.75 = 0.375.
            const double a = (1 - (p - DROP_FRAMES) / (END_FRAMES - DROP_FRAMES)) * FLASH_OPACITY;
            flash->set_modulate(flash->get_modulate().with_alpha(float(std::max(a, 0.0))));
        }
    }
}

}  // namespace pello
