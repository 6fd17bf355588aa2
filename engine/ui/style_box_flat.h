#pragma once
// StyleBoxFlat: a filled rectangle with an optional border of whole pixels.

#include "engine/math/color.h"
#include "engine/ui/style_box.h"

namespace pello {

class StyleBoxFlat : public StyleBox {
    PELLO_CLASS(StyleBoxFlat, StyleBox)

public:
    StyleBoxFlat() = default;
    StyleBoxFlat(Color bg, Color border = Color(0, 0, 0, 0), int border_width = 0, real_t content_margin = 0);
    static void bind(ClassBinder<StyleBoxFlat>& b);

    void draw(CanvasItem& item, const Rect2& rect) const override;

    Color bg_color{0.2f, 0.2f, 0.25f, 1};
    Color border_color{0, 0, 0, 0};
    int border_width = 0;
    bool draw_center = true;
};

}  // namespace pello
