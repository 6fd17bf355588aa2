/*
 * Cuts a texture region into a three by three grid and maps each cell onto the matching cell of
 * the box. The setters only store a value and call update(); _draw works the grid out afresh from
 * the stored size, region and margins, so the setters can be called in any order.
 */
#include "engine/render/nine_patch_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/texture.h"
#include "engine/render/canvas_draw.h"

namespace pello {

void NinePatchRect::bind(ClassBinder<NinePatchRect>& b) {
    b.property("texture", &NinePatchRect::get_texture, &NinePatchRect::set_texture)
        .property("size", &NinePatchRect::get_size, &NinePatchRect::set_size)
        .property("region_rect", &NinePatchRect::get_region_rect, &NinePatchRect::set_region_rect)
        .property("patch_margin_left", &NinePatchRect::get_margin_left, &NinePatchRect::set_margin_left)
        .property("patch_margin_top", &NinePatchRect::get_margin_top, &NinePatchRect::set_margin_top)
        .property("patch_margin_right", &NinePatchRect::get_margin_right, &NinePatchRect::set_margin_right)
        .property("patch_margin_bottom", &NinePatchRect::get_margin_bottom, &NinePatchRect::set_margin_bottom)
        .property("draw_center", &NinePatchRect::get_draw_center, &NinePatchRect::set_draw_center)
        .property("axis_stretch_horizontal", &NinePatchRect::get_h_axis_stretch, &NinePatchRect::set_h_axis_stretch)
        .property("axis_stretch_vertical", &NinePatchRect::get_v_axis_stretch, &NinePatchRect::set_v_axis_stretch);
}

void NinePatchRect::set_texture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    update();
}
void NinePatchRect::set_size(Vector2 size) {
    size_ = size;
    update();
}
void NinePatchRect::set_region_rect(Rect2 region) {
    region_ = region;
    update();
}
// A negative margin is stored as 0, as for the other three sides. Otherwise the first cut in _draw
// would fall outside the box.
void NinePatchRect::set_margin_left(int v) {
    left_ = std::max(v, 0);
    update();
}
void NinePatchRect::set_margin_top(int v) {
    top_ = std::max(v, 0);
    update();
}
void NinePatchRect::set_margin_right(int v) {
    right_ = std::max(v, 0);
    update();
}
void NinePatchRect::set_margin_bottom(int v) {
    bottom_ = std::max(v, 0);
    update();
}
void NinePatchRect::set_draw_center(bool draw) {
    draw_center_ = draw;
    update();
}
void NinePatchRect::set_h_axis_stretch(AxisStretch mode) {
    h_stretch_ = mode;
    update();
}
void NinePatchRect::set_v_axis_stretch(AxisStretch mode) {
    v_stretch_ = mode;
    update();
}

void NinePatchRect::_draw() {
    if (!texture_ || size_.x <= 0 || size_.y <= 0) return;
    // A region without area selects the whole texture; a texture that is itself empty is caught by
    // the next check.
    Rect2 src = region_.has_area() ? region_ : Rect2({0, 0}, texture_->get_size());
    if (!src.has_area()) return;
    // Margins wider than the box or the source shrink together rather than overlap.
    auto fit = [](real_t a, real_t b, real_t room) {
        real_t total = a + b;
        return total > room && total > 0 ? room / total : 1.0;
    };
    // One factor per axis, the smaller of the box's and the source's, scales both sets of cuts, so
    // a corner loses the same number of pixels in each and is cropped, not squashed. Margins of 10
    // and 10 in a box 16 wide with a source 40 wide give 16 / 20 = 0.8: box cuts at 0, 8, 8, 16
    // and source cuts at 0, 8, 32, 40.
    real_t sx = std::min(fit(left_, right_, size_.x), fit(left_, right_, src.size.x));
    real_t sy = std::min(fit(top_, bottom_, size_.y), fit(top_, bottom_, src.size.y));
    const real_t dx[4] = {0, left_ * sx, size_.x - right_ * sx, size_.x};
    const real_t dy[4] = {0, top_ * sy, size_.y - bottom_ * sy, size_.y};
    const real_t ux[4] = {src.position.x, src.position.x + left_ * sx, src.end().x - right_ * sx, src.end().x};
    const real_t uy[4] = {src.position.y, src.position.y + top_ * sy, src.end().y - bottom_ * sy, src.end().y};

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !draw_center_) continue;
            Rect2 d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            Rect2 s{ux[col], uy[row], ux[col + 1] - ux[col], uy[row + 1] - uy[row]};
            // Zero margins and margins that meet leave cells without area. An empty source cell
            // must not reach the tiling loops, where its size is the step and a step of 0 would
            // never end.
            if (!d.has_area() || !s.has_area()) continue;
            bool tile_x = col == 1 && h_stretch_ == AXIS_TILE;
            bool tile_y = row == 1 && v_stretch_ == AXIS_TILE;
            if (!tile_x && !tile_y) {
                CanvasDraw::textured_quad(*this, texture_, d, s, Color());
                continue;
            }
            // Tiling cuts whole copies of the source cell, the last one trimmed.
            real_t step_x = tile_x ? s.size.x : d.size.x, step_y = tile_y ? s.size.y : d.size.y;
            // An axis that does not tile steps by the whole cell and runs once. A cell 40 wide
            // over a source 16 wide gets pieces at 0, 16 and 32, with widths 16, 16 and 8. The
            // epsilon prevents an extra sliver from rounding.
            for (real_t y = 0; y < d.size.y - CMP_EPSILON; y += step_y) {
                for (real_t x = 0; x < d.size.x - CMP_EPSILON; x += step_x) {
                    real_t w = std::min(step_x, d.size.x - x), h = std::min(step_y, d.size.y - y);
                    Rect2 piece{d.position.x + x, d.position.y + y, w, h};
                    // On a tiled axis the source shrinks with the trimmed piece, keeping one texel
                    // per unit; a stretched axis samples its full extent.
                    Rect2 from{s.position, {tile_x ? w : s.size.x, tile_y ? h : s.size.y}};
                    CanvasDraw::textured_quad(*this, texture_, piece, from, Color());
                }
            }
        }
    }
}

}  // namespace pello
