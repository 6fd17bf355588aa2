/*
 * Keeps a list of points and a row of child buttons in step, one button appended per point, so
 * that index i means the same corner in both. Edits change the list first and then ask for a sort,
 * which moves and tints the buttons, and a redraw, which traces the edges from the list alone.
 */
#include "game/gui/layout/polygon_container.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/texture.h"
#include "engine/ui/texture_button.h"

namespace pello {

void PolygonContainer::bind(ClassBinder<PolygonContainer>& b) {
    b.property("polygon", &PolygonContainer::get_polygon, &PolygonContainer::set_polygon)
        .field("color", &PolygonContainer::color)
        .field("head_color", &PolygonContainer::head_color)
        .field("foot_color", &PolygonContainer::foot_color)
        .field("width", &PolygonContainer::width)
        .method("append", [](PolygonContainer& c, Vector2 pos) { c.append(pos); })
        .method("set_vert", &PolygonContainer::set_vert)
        .method("reset", &PolygonContainer::reset);
}

// The list is taken by value, so it stays whole while reset empties polygon_, even if it was
// copied from get_polygon. Handles returned by earlier append calls are no longer children
// afterwards.
void PolygonContainer::set_polygon(std::vector<Vector2> polygon) {
    reset();
    for (Vector2 p : polygon) append(p);
}

// The point is kept even when the picture fails to load; its handle then has no texture but still
// holds its place in the child order, which the sort relies on.
TextureButton* PolygonContainer::append(Vector2 pos) {
    polygon_.push_back(pos);
    auto handle = std::make_unique<TextureButton>();
    std::string error;
    std::shared_ptr<Texture> art = ResourceCache::get().load_as<Texture>(HANDLE_ART, &error);
    if (!art) log_error("PolygonContainer::append: " + error);
    handle->texture_normal = art;
    handle->texture_hover = art;
    handle->texture_pressed = art;
    // The picture is scaled into the handle: its atlas page carries a padding border.
    handle->expand = true;
    handle->set_custom_minimum_size(Vector2(HANDLE_SIZE, HANDLE_SIZE));
    handle->set_action_mode(BaseButton::ACTION_MODE_PRESS);
    TextureButton* raw = add_child(std::move(handle));
    queue_sort();
    update();
    return raw;
}

void PolygonContainer::set_vert(int idx, Vector2 pos) {
    // An index equal to the size is refused too: this moves points and does not add them.
    if (idx < 0 || idx >= int(polygon_.size())) {
        log_error("PolygonContainer::set_vert: no point " + std::to_string(idx));
        return;
    }
    polygon_[size_t(idx)] = pos;
    queue_sort();
    update();
}

void PolygonContainer::reset() {
    polygon_.clear();
    while (get_child_count() > 0) remove_child(get_child(get_child_count() - 1));
    update();
}

void PolygonContainer::_sort_children() {
    const int count = int(polygon_.size());
    for (int i = 0; i < count && i < get_child_count(); ++i) {
        auto* child = object_cast<Control>(get_child(i));
        if (!child) continue;
        const Vector2 size = child->get_combined_minimum_size();
        // A point at (50, 40) with a 12 x 12 handle gives a rectangle starting at (44, 34).
        child->set_rect(Rect2(polygon_[size_t(i)] - size / 2, size));
        Color tint(1, 1, 1, 1);
        if (i == count - 1) {
            tint = head_color;
        } else if (i == 0) {
            tint = foot_color;
        }
        child->set_modulate(tint);
    }
}

void PolygonContainer::_draw() {
    const size_t n = polygon_.size();
    if (n < 2) return;
    // The modulo closes the outline: three points give the edges 0-1, 1-2 and 2-0.
    for (size_t i = 0; i < n; ++i) draw_line(polygon_[i], polygon_[(i + 1) % n], color, real_t(width));
}

}  // namespace pello
