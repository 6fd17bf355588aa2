#pragma once
// Small builders of draw commands shared by the node kinds: a textured quad with flips, and
// text in the built-in font. Both record through CanvasItem::draw_command, so they work only
// inside an item's _draw().

#include <memory>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/rect2.h"

namespace pello {

class CanvasItem;
class Texture;

class CanvasDraw {
public:
    // `src` in texture pixels; an empty `src` means the whole texture. Flips mirror the
    // picture inside `dest`.
    static void textured_quad(CanvasItem& item, const std::shared_ptr<Texture>& texture, const Rect2& dest,
                              const Rect2& src, Color color, bool flip_h = false, bool flip_v = false);

    // Text in the built-in 5 x 8 font with its top-left at `position` (the first line's
    // baseline is 7 pixels lower), `scale` pixels per font pixel; '\n' starts a new line.
    static void draw_string(CanvasItem& item, Vector2 position, std::string_view text, Color color = Color(),
                            real_t scale = 1);
    // The font's atlas as a texture, shared by every text.
    static const std::shared_ptr<Texture>& font_texture();
};

}  // namespace pello
