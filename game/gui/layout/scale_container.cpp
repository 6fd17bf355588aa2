/*
 * Puts children at the origin in their minimum size, scales them, and remembers the scaled size as
 * the container's own minimum. A new scale reaches the children with the next sort.
 */
#include "game/gui/layout/scale_container.h"

#include "engine/core/class_binder.h"

namespace pello {

void ScaleContainer::bind(ClassBinder<ScaleContainer>& b) {
    // "scale" is free here: a control's own drawing scale is "rect_scale".
    b.property("scale", &ScaleContainer::get_content_scale, &ScaleContainer::set_content_scale);
}

void ScaleContainer::set_content_scale(Vector2 scale) {
    scale_ = scale;
    queue_sort();
}

void ScaleContainer::_sort_children() {
    // Starting from the old value keeps the minimum size when there are no children.
    Vector2 wanted = min_size_;
    for (Control* child : get_sorted_children()) {
        const Vector2 size = child->get_combined_minimum_size();
        child->set_rect(Rect2(Vector2(), size));
        child->set_scale(scale_);
        // A 40 x 10 child at scale (2, 2) asks for 80 x 20.
        wanted = size * scale_;
    }
    if (wanted != min_size_) {
        min_size_ = wanted;
        minimum_size_changed();
    }
}

}  // namespace pello
