#pragma once
// StyleBox: how a panel or a button's background is drawn, and how much room its border
// takes (the content margins, which containers and buttons keep free around their content).

#include "engine/core/resource.h"
#include "engine/math/rect2.h"

namespace pello {

class CanvasItem;

class StyleBox : public Resource {
    PELLO_CLASS(StyleBox, Resource)

public:
    static void bind(ClassBinder<StyleBox>& b);

    virtual void draw(CanvasItem& item, const Rect2& rect) const = 0;

    // Room kept free inside the box, per side (left, top, right, bottom).
    real_t content_margin_left = 0;
    real_t content_margin_top = 0;
    real_t content_margin_right = 0;
    real_t content_margin_bottom = 0;

    void set_content_margin_all(real_t m) {
        content_margin_left = content_margin_top = content_margin_right = content_margin_bottom = m;
    }
    Vector2 get_minimum_size() const {
        return Vector2(content_margin_left + content_margin_right, content_margin_top + content_margin_bottom);
    }
    Vector2 get_offset() const { return Vector2(content_margin_left, content_margin_top); }
    // The part of `rect` left for content.
    Rect2 content_rect(const Rect2& rect) const {
        return Rect2(rect.position + get_offset(), rect.size - get_minimum_size());
    }
};

}  // namespace pello
