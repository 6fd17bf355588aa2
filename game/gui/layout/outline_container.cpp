/*
 * Places children at fractions of the container's own size, using three lists matched to the
 * sorted children by index, with a new sort queued whenever a list is replaced.
 */
#include "game/gui/layout/outline_container.h"

#include "engine/core/class_binder.h"

namespace pello {

void OutlineContainer::bind(ClassBinder<OutlineContainer>& b) {
    b.property("anchor_around", &OutlineContainer::get_anchor_around, &OutlineContainer::set_anchor_around)
        .property("item_anchor", &OutlineContainer::get_item_anchor, &OutlineContainer::set_item_anchor)
        .property("px_offset", &OutlineContainer::get_px_offset, &OutlineContainer::set_px_offset);
}

void OutlineContainer::set_anchor_around(std::vector<Vector2> v) {
    anchor_around_ = std::move(v);
    queue_sort();
}

void OutlineContainer::set_item_anchor(std::vector<Vector2> v) {
    item_anchor_ = std::move(v);
    queue_sort();
}

void OutlineContainer::set_px_offset(std::vector<Vector2> v) {
    px_offset_ = std::move(v);
    queue_sort();
}

void OutlineContainer::_sort_children() {
    const std::vector<Control*> children = get_sorted_children();
    const size_t n = children.size();
    // Short lists are padded in place, so the getters return the longer list afterwards; surplus
    // entries stay unused. A child with default values is centred on the container's top left
    // corner.
    if (anchor_around_.size() < n) anchor_around_.resize(n, Vector2(0, 0));
    if (item_anchor_.size() < n) item_anchor_.resize(n, Vector2(0.5f, 0.5f));
    if (px_offset_.size() < n) px_offset_.resize(n, Vector2(0, 0));
    const Vector2 own = get_size();
    for (size_t i = 0; i < n; ++i) {
        Control* child = children[i];
        Vector2 size = child->get_combined_minimum_size();
        if (child->get_h_size_flags() == SIZE_FILL) size.x = own.x;
        if (child->get_v_size_flags() == SIZE_FILL) size.y = own.y;
        // In a 200 by 100 container, a 40 by 20 child with both anchors at 0.5 and no offset lands
        // at (80, 40).
        const Vector2 pos = own * anchor_around_[i] - size * item_anchor_[i] + px_offset_[i];
        child->set_rect(Rect2(pos, size));
    }
}

}  // namespace pello
