/*
 * Draws a square indicator in the strip that Button leaves free at the left of its content.
 * _content_indent reserves that strip, and both the measuring and the drawing in Button go through
 * it, so the text starts after the box. The pressed state comes from toggle mode, set in the
 * constructor.
 */
#include "engine/ui/check_box.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/style_box.h"

namespace pello {

CheckBox::CheckBox() {
    set_toggle_mode(true);
    set_text_align(TextAlign::LEFT);
}
CheckBox::CheckBox(std::string text) : CheckBox() { set_text(std::move(text)); }

real_t CheckBox::box_size() const {
    // As tall as a capital letter plus a pixel each side keeps box and text in proportion.
    std::shared_ptr<Font> f = get_theme_font("font");
    // A font height of 12 gives a box of 9. Small fonts stop at 5, and without a font it is 8.
    return f ? std::max(5, f->get_height() - 3) : 8;
}

real_t CheckBox::_content_indent() const { return box_size() + get_theme_constant("check_gap"); }

Vector2 CheckBox::_get_minimum_size() const {
    Vector2 m = Button::_get_minimum_size();
    std::shared_ptr<StyleBox> style = get_theme_stylebox("normal");
    real_t pad = style ? style->get_minimum_size().y : 0;
    // Button's height covers only text and icon, so an unlabelled box needs its own height plus
    // the style's padding.
    m.y = std::max(m.y, box_size() + pad);
    return m;
}

void CheckBox::_draw() {
    // Background, focus and text come first, so the box is painted on top of the background.
    Button::_draw();
    std::shared_ptr<StyleBox> style = get_theme_stylebox(state_style_name());
    Rect2 content = style ? style->content_rect(Rect2(Vector2(), get_size())) : Rect2(Vector2(), get_size());
    real_t s = box_size();
    Rect2 box(content.position.x, content.position.y + std::floor((content.size.y - s) / 2), s, s);
    if (auto b = get_theme_stylebox("box")) b->draw(*this, box);
    if (is_pressed())
        if (auto c = get_theme_stylebox("check")) c->draw(*this, box.grow(-2));
}

}  // namespace pello
