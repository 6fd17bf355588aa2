/*
 * Refits the cover to the window each frame, lowers its alpha by the frame time and queues the
 * node for deletion at zero.
 */
#include "game/scenes/menus/title/title_cover.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "game/gui/options/menu_helpers.h"

namespace pello {

void TitleCover::bind(ClassBinder<TitleCover>&) {}

void TitleCover::_process(double delta) {
    set_position(Vector2());
    set_size(menu_window_size(*this));
    const Color c = get_modulate();
    const double a = std::max(double(c.a) - delta, 0.0);
    set_modulate(c.with_alpha(float(a)));
    if (a <= 0) queue_free();
}

}  // namespace pello
