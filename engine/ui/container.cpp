/*
 * Turns a sort notification into a call of the virtual _sort_children, then reports it and
 * redraws. Subclasses override the placing and take their children from get_sorted_children.
 */
#include "engine/ui/container.h"

namespace pello {

Container::Container() { set_mouse_filter(MOUSE_FILTER_PASS); }

void Container::bind(ClassBinder<Container>& b) { b.signal("sort_children"); }

std::vector<Control*> Container::get_sorted_children() const {
    std::vector<Control*> out;
    for (Node* n : get_children()) {
        auto* c = object_cast<Control>(n);
        if (c && c->is_visible() && !c->is_set_as_top_level()) out.push_back(c);
    }
    return out;
}

void Container::_engine_notification(int what) {
    Super::_engine_notification(what);
    if (what == NOTIFICATION_SORT_CHILDREN) {
        _sort_children();
        // Emitted after the placing, so handlers see the children's new rectangles.
        emit_signal("sort_children");
        update();
    }
}

}  // namespace pello
