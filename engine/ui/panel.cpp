/*
 * Draws the themed style over the whole control, or nothing without one.
 */
#include "engine/ui/panel.h"

#include "engine/ui/style_box.h"

namespace pello {

void Panel::_draw() {
    if (auto style = get_theme_stylebox("panel")) style->draw(*this, Rect2(Vector2(), get_size()));
}

}  // namespace pello
