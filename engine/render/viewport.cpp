/*
 * Holds the settings of an offscreen view and creates its texture on first request. The view
 * belongs to the "_viewports" group only while it is in the tree. Size changes are passed on to
 * the texture so the two agree.
 */
#include "engine/render/viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/render/viewport_texture.h"

namespace pello {

Viewport::Viewport() = default;
Viewport::~Viewport() = default;

void Viewport::bind(ClassBinder<Viewport>& b) {
    b.property("size", &Viewport::get_size, &Viewport::set_size)
        .property("transparent_bg", &Viewport::has_transparent_background, &Viewport::set_transparent_background)
        .property("clear_color", &Viewport::get_clear_color, &Viewport::set_clear_color)
        .property("render_target_update_mode", &Viewport::get_update_mode, &Viewport::set_update_mode)
        .method("get_texture", [](Viewport& v) { return std::static_pointer_cast<Texture>(v.get_texture()); });
}

void Viewport::set_size(Vector2 size) {
    // Render targets need whole pixels, at least one, and a sane upper bound.
    size_ = {std::clamp(std::floor(size.x), 1.0, 8192.0), std::clamp(std::floor(size.y), 1.0, 8192.0)};
    // Before the first `get_texture` there is nothing to resize; the texture takes the current
    // size when it is created.
    if (texture_) texture_->set_size(int(size_.x), int(size_.y));
}

void Viewport::_enter_tree() { add_to_group("_viewports"); }

void Viewport::_exit_tree() { remove_from_group("_viewports"); }

Vector2i Viewport::get_size_i() const { return {int(size_.x), int(size_.y)}; }

std::shared_ptr<ViewportTexture> Viewport::get_texture() {
    if (!texture_) {
        texture_ = std::make_shared<ViewportTexture>();
        // The texture keeps only the view's id, so the two do not own each other in a cycle.
        texture_->set_viewport(this);
        texture_->set_size(int(size_.x), int(size_.y));
    }
    return texture_;
}

// The search starts at the parent, so passing a Viewport finds the one enclosing it, not itself.
Viewport* Viewport::of(const Node* node) {
    for (Node* p = node ? node->get_parent() : nullptr; p; p = p->get_parent())
        if (Viewport* v = object_cast<Viewport>(p)) return v;
    return nullptr;
}

}  // namespace pello
