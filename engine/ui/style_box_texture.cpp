/*
 * Draws a texture as a grid of three by three patches stretched over the target box. Four cut
 * positions per axis are computed for the source and for the target, and each pair of neighbouring
 * cuts bounds one patch.
 */
#include "engine/ui/style_box_texture.h"

#include <algorithm>

#include "engine/core/canvas_item.h"
#include "engine/core/texture.h"

namespace pello {

void StyleBoxTexture::bind(ClassBinder<StyleBoxTexture>& b) {
    b.field("texture", &StyleBoxTexture::texture)
        .field("region", &StyleBoxTexture::region)
        .field("patch_margin_left", &StyleBoxTexture::patch_margin_left)
        .field("patch_margin_top", &StyleBoxTexture::patch_margin_top)
        .field("patch_margin_right", &StyleBoxTexture::patch_margin_right)
        .field("patch_margin_bottom", &StyleBoxTexture::patch_margin_bottom)
        .field("draw_center", &StyleBoxTexture::draw_center)
        .field("modulate", &StyleBoxTexture::modulate);
}

void StyleBoxTexture::draw(CanvasItem& item, const Rect2& rect) const {
    if (!texture) return;
    Rect2 src = region.has_area() ? region : Rect2(Vector2(), texture->get_size());
    // Borders never take more than half the box, so a box smaller than its frame still draws.
    real_t l = std::min(patch_margin_left, rect.size.x / 2), r = std::min(patch_margin_right, rect.size.x / 2);
    real_t t = std::min(patch_margin_top, rect.size.y / 2), b = std::min(patch_margin_bottom, rect.size.y / 2);
    // The source cuts keep the full margins even where the target's were limited, so a small box
    // squeezes whole corners. With a 48 pixel image and margins of 16 the cuts are 0, 16, 32 and
    // 48. A box 100 wide gets 0, 16, 84 and 100; one 20 wide gets 0, 10, 10 and 20.
    real_t sx[4] = {src.position.x, src.position.x + patch_margin_left, src.end().x - patch_margin_right, src.end().x};
    real_t sy[4] = {src.position.y, src.position.y + patch_margin_top, src.end().y - patch_margin_bottom, src.end().y};
    real_t dx[4] = {rect.position.x, rect.position.x + l, rect.end().x - r, rect.end().x};
    real_t dy[4] = {rect.position.y, rect.position.y + t, rect.end().y - b, rect.end().y};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !draw_center) continue;
            Rect2 d(dx[x], dy[y], dx[x + 1] - dx[x], dy[y + 1] - dy[y]);
            Rect2 s(sx[x], sy[y], sx[x + 1] - sx[x], sy[y + 1] - sy[y]);
            // Skips patches without area, such as the middle column of that 20 wide box.
            if (d.has_area() && s.has_area()) item.draw_texture_rect_region(texture, d, s, modulate);
        }
    }
}

}  // namespace pello
