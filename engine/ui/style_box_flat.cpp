/*
 * Draws a plain box as a filled centre plus four border strips, skipping the parts that are fully
 * transparent or have no width.
 */
#include "engine/ui/style_box_flat.h"

#include <algorithm>

#include "engine/core/canvas_item.h"

namespace pello {

StyleBoxFlat::StyleBoxFlat(Color bg, Color border, int width, real_t content_margin)
    : bg_color(bg), border_color(border), border_width(width) {
    set_content_margin_all(content_margin);
}

void StyleBoxFlat::bind(ClassBinder<StyleBoxFlat>& b) {
    b.field("bg_color", &StyleBoxFlat::bg_color)
        .field("border_color", &StyleBoxFlat::border_color)
        .field("border_width", &StyleBoxFlat::border_width)
        .field("draw_center", &StyleBoxFlat::draw_center);
}

void StyleBoxFlat::draw(CanvasItem& item, const Rect2& rect) const {
    // Limited to half the shorter side, so opposite strips can meet but not cross: a 10 by 6 box
    // with border 5 gets 3.
    real_t bw = std::min<real_t>(border_width, std::min(rect.size.x, rect.size.y) / 2);
    // Shrunk by the border, so the fill does not show through a translucent one.
    if (draw_center && bg_color.a > 0) item.draw_rect(rect.grow(-bw), bg_color);
    if (bw > 0 && border_color.a > 0) {
        // Four strips that do not overlap, so a translucent border has an even colour.
        Vector2 p = rect.position, s = rect.size;
        item.draw_rect(Rect2(p.x, p.y, s.x, bw), border_color);
        item.draw_rect(Rect2(p.x, p.y + s.y - bw, s.x, bw), border_color);
        item.draw_rect(Rect2(p.x, p.y + bw, bw, s.y - 2 * bw), border_color);
        item.draw_rect(Rect2(p.x + s.x - bw, p.y + bw, bw, s.y - 2 * bw), border_color);
    }
}

}  // namespace pello
