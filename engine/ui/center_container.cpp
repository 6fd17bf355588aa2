/*
 * Gives each visible child a rectangle of exactly its minimum size, centred on the container or on
 * its origin. The children overlap, so the container needs only the largest width and height among
 * them.
 */
#include "engine/ui/center_container.h"

#include <algorithm>

namespace pello {

void CenterContainer::bind(ClassBinder<CenterContainer>& b) { b.field("use_top_left", &CenterContainer::use_top_left); }

Vector2 CenterContainer::_get_minimum_size() const {
    if (use_top_left) return Vector2();
    Vector2 m;
    for (Control* c : get_sorted_children()) {
        Vector2 cm = c->get_combined_minimum_size();
        m = Vector2(std::max(m.x, cm.x), std::max(m.y, cm.y));
    }
    return m;
}

void CenterContainer::_sort_children() {
    for (Control* c : get_sorted_children()) {
        Vector2 m = c->get_combined_minimum_size();
        // Floor rounds down on both paths: 101 wide with a 40 wide child gives 30, and a 41 wide
        // child on the corner gives -21.
        Vector2 pos = use_top_left ? (-m / 2).floor() : ((get_size() - m) / 2).floor();
        fit_child_in_rect(c, Rect2(pos, m));
    }
}

}  // namespace pello
