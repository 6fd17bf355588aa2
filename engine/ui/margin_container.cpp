/*
 * Gives its children one shared rectangle inside the theme margins, so several children overlap,
 * and asks for the largest child minimum on each axis plus those margins.
 */
#include "engine/ui/margin_container.h"

#include <algorithm>

namespace pello {

Vector2 MarginContainer::_get_minimum_size() const {
    Vector2 m;
    for (Control* c : get_sorted_children()) {
        Vector2 cm = c->get_combined_minimum_size();
        m = Vector2(std::max(m.x, cm.x), std::max(m.y, cm.y));
    }
    return m + Vector2(get_theme_constant("margin_left") + get_theme_constant("margin_right"),
                       get_theme_constant("margin_top") + get_theme_constant("margin_bottom"));
}

void MarginContainer::_sort_children() {
    real_t l = get_theme_constant("margin_left"), t = get_theme_constant("margin_top");
    real_t r = get_theme_constant("margin_right"), b = get_theme_constant("margin_bottom");
    // With margins of 4, a 100 by 50 container leaves 92 by 42 at (4, 4).
    Rect2 rect(l, t, get_size().x - l - r, get_size().y - t - b);
    for (Control* c : get_sorted_children()) fit_child_in_rect(c, rect);
}

}  // namespace pello
