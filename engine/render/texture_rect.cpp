/*
 * Draws one texture as a single quad placed according to the stretch mode. The setters store their
 * value and call `update()`; `_draw` then works out two rectangles, `dest` in local coordinates
 * and `src` in texture pixels. Both start out covering everything, and each mode changes only what
 * it needs.
 */
#include "engine/render/texture_rect.h"

#include <algorithm>

#include "engine/core/texture.h"
#include "engine/render/canvas_draw.h"

namespace pello {

void TextureRect::bind(ClassBinder<TextureRect>& b) {
    b.property("texture", &TextureRect::get_texture, &TextureRect::set_texture)
        .property("size", &TextureRect::get_size, &TextureRect::set_size)
        .property("stretch_mode", &TextureRect::get_stretch_mode, &TextureRect::set_stretch_mode)
        .property("flip_h", &TextureRect::is_flipped_h, &TextureRect::set_flip_h)
        .property("flip_v", &TextureRect::is_flipped_v, &TextureRect::set_flip_v);
}

void TextureRect::set_texture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    update();
}
void TextureRect::set_size(Vector2 size) {
    size_ = size;
    update();
}
void TextureRect::set_stretch_mode(StretchMode mode) {
    stretch_ = mode;
    update();
}
void TextureRect::set_flip_h(bool flip) {
    flip_h_ = flip;
    update();
}
void TextureRect::set_flip_v(bool flip) {
    flip_v_ = flip;
    update();
}

void TextureRect::_draw() {
    if (!texture_ || size_.x <= 0 || size_.y <= 0) return;
    Vector2 tex = texture_->get_size();
    // The aspect modes below divide by these dimensions, so an empty texture must stop here.
    if (tex.x <= 0 || tex.y <= 0) return;
    Rect2 dest{{0, 0}, size_};
    Rect2 src{{0, 0}, tex};
    switch (stretch_) {
        case STRETCH_SCALE: break;
        case STRETCH_TILE: src.size = size_; break;  // UVs past 1 repeat where the texture repeats
        case STRETCH_KEEP: dest.size = tex; break;
        // Flooring keeps the offset whole: size 40 and texture 25 give 7, not 7.5. A larger
        // texture gets a negative offset and overhangs evenly.
        case STRETCH_KEEP_CENTERED: dest = {((size_ - tex) * 0.5).floor(), tex}; break;
        case STRETCH_KEEP_ASPECT:
        case STRETCH_KEEP_ASPECT_CENTERED: {
            // The smaller ratio makes both sides fit: a 50x50 texture in 100x50 gets scale 1 and,
            // centred, starts at x = 25.
            real_t s = std::min(size_.x / tex.x, size_.y / tex.y);
            Vector2 fit = tex * s;
            dest = {stretch_ == STRETCH_KEEP_ASPECT ? Vector2() : (size_ - fit) * 0.5, fit};
            break;
        }
        case STRETCH_KEEP_ASPECT_COVERED: {
            // The larger ratio fills both sides, and the excess is cut from the source: a 50x50
            // texture in 100x50 gets scale 2 and shows its middle 50x25.
            real_t s = std::max(size_.x / tex.x, size_.y / tex.y);
            Vector2 shown = size_ / s;
            src = {(tex - shown) * 0.5, shown};
            break;
        }
    }
    CanvasDraw::textured_quad(*this, texture_, dest, src, Color(), flip_h_, flip_v_);
}

}  // namespace pello
