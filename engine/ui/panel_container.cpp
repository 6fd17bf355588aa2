/*
 * Draws a themed style behind children that share its content area and so overlap. The minimum
 * size is the largest child minimum on each axis plus the style's own.
 */
#include "engine/ui/panel_container.h"

#include <algorithm>

#include "engine/ui/style_box.h"

namespace pello {

// Mouse events stop at the panel instead of reaching controls behind it.
PanelContainer::PanelContainer() { set_mouse_filter(MOUSE_FILTER_STOP); }

Vector2 PanelContainer::_get_minimum_size() const {
    Vector2 m;
    for (Control* c : get_sorted_children()) {
        Vector2 cm = c->get_combined_minimum_size();
        m = Vector2(std::max(m.x, cm.x), std::max(m.y, cm.y));
    }
    auto style = get_theme_stylebox("panel");
    return m + (style ? style->get_minimum_size() : Vector2());
}

void PanelContainer::_sort_children() {
    auto style = get_theme_stylebox("panel");
    Rect2 r(Vector2(), get_size());
    // Without a style the children get the whole area.
    if (style) r = style->content_rect(r);
    for (Control* c : get_sorted_children()) fit_child_in_rect(c, r);
}

void PanelContainer::_draw() {
    if (auto style = get_theme_stylebox("panel")) style->draw(*this, Rect2(Vector2(), get_size()));
}

}  // namespace pello
