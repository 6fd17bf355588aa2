/*
 * Draws one cell of a texture, or of a region of it, as a quad. The setters store a value and call
 * update(); source_rect() then picks the cell from the frame number, get_rect() places it, and
 * _draw() joins the two.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/core/texture.h"
#include "engine/render/canvas_draw.h"

namespace pello {

void Sprite::bind(ClassBinder<Sprite>& b) {
    b.property("texture", &Sprite::get_texture, &Sprite::set_texture)
        .property("centered", &Sprite::is_centered, &Sprite::set_centered)
        .property("offset", &Sprite::get_offset, &Sprite::set_offset)
        .property("flip_h", &Sprite::is_flipped_h, &Sprite::set_flip_h)
        .property("flip_v", &Sprite::is_flipped_v, &Sprite::set_flip_v)
        .property("region_enabled", &Sprite::is_region, &Sprite::set_region)
        .property("region_rect", &Sprite::get_region_rect, &Sprite::set_region_rect)
        .property("hframes", &Sprite::get_hframes, &Sprite::set_hframes)
        .property("vframes", &Sprite::get_vframes, &Sprite::set_vframes)
        .property("frame", &Sprite::get_frame, &Sprite::set_frame)
        .method("get_rect", &Sprite::get_rect);
}

void Sprite::set_texture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    update();
}
void Sprite::set_centered(bool centered) {
    centered_ = centered;
    update();
}
void Sprite::set_offset(Vector2 offset) {
    offset_ = offset;
    update();
}
void Sprite::set_flip_h(bool flip) {
    flip_h_ = flip;
    update();
}
void Sprite::set_flip_v(bool flip) {
    flip_v_ = flip;
    update();
}
void Sprite::set_region(bool enabled) {
    region_enabled_ = enabled;
    update();
}
void Sprite::set_region_rect(Rect2 rect) {
    region_rect_ = rect;
    update();
}
// The frame is clamped again because the grid may have shrunk: on a 4 x 2 grid at frame 7, setting
// hframes to 2 leaves 4 cells and moves the frame to 3.
void Sprite::set_hframes(int n) {
    hframes_ = std::max(n, 1);
    set_frame(frame_);
    update();
}
void Sprite::set_vframes(int n) {
    vframes_ = std::max(n, 1);
    set_frame(frame_);
    update();
}
// Clamps against the current grid, so set hframes and vframes first: on the default-like 1 x 1
// grid, frame 5 becomes 0.
void Sprite::set_frame(int frame) {
    frame_ = std::clamp(frame, 0, hframes_ * vframes_ - 1);
    update();
}

// Frames run left to right, then down. A 64 x 32 texture with 4 x 2 frames has 16 x 16 cells, and
// frame 5 is column 1, row 1, at (16, 16).
Rect2 Sprite::source_rect() const {
    Rect2 whole = region_enabled_ ? region_rect_ : Rect2({0, 0}, texture_ ? texture_->get_size() : Vector2());
    Vector2 cell{whole.size.x / hframes_, whole.size.y / vframes_};
    return {whole.position + Vector2(frame_ % hframes_, frame_ / hframes_) * cell, cell};
}

Rect2 Sprite::get_rect() const {
    Vector2 size = source_rect().size;
    // Half the size is rounded down so that odd sizes keep a whole-pixel origin: a 15-pixel cell
    // starts at -7, not -7.5.
    Vector2 origin = offset_ - (centered_ ? (size * 0.5).floor() : Vector2());
    return {origin, size};
}

void Sprite::_draw() {
    if (!texture_) return;
    Rect2 src = source_rect();
    // An enabled region may have no area, and then nothing is drawn.
    if (!src.has_area()) return;
    CanvasDraw::textured_quad(*this, texture_, get_rect(), src, Color(), flip_h_, flip_v_);
}

}  // namespace pello
