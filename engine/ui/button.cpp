/*
 * Measures and paints a label with an optional icon on a style picked by the button's draw mode.
 * Setters that affect the size call minimum_size_changed(), which reaches the parent container;
 * purely visual ones only ask for a redraw. _get_minimum_size and _draw each add up indent, icon,
 * gap and text on their own, so a change to one has to be made in the other or the content will no
 * longer fit its measured size.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/style_box.h"

namespace pello {

Button::Button() = default;
Button::Button(std::string text) : text_(std::move(text)) {}

void Button::bind(ClassBinder<Button>& b) {
    b.property("text", &Button::get_text, &Button::set_text)
        .property("icon", &Button::get_icon, &Button::set_icon)
        .property("align", [](const Button& x) { return int(x.align_); }, [](Button& x, int a) { x.set_text_align(TextAlign(a)); })
        .property("flat", &Button::is_flat, &Button::set_flat)
        .property("auto_translate", &Button::is_auto_translating, &Button::set_auto_translate);
}

void Button::set_text(std::string text) {
    // Setting the same text again costs no layout pass, so callers may do it every frame.
    if (text == text_) return;
    text_ = std::move(text);
    minimum_size_changed();
    update();
}
void Button::set_icon(std::shared_ptr<Texture> icon) {
    icon_ = std::move(icon);
    minimum_size_changed();
    update();
}
void Button::set_text_align(TextAlign a) {
    align_ = a;
    update();
}
void Button::set_flat(bool f) {
    flat_ = f;
    update();
}
void Button::set_auto_translate(bool on) {
    auto_translate_ = on;
    minimum_size_changed();
}

std::string Button::get_displayed_text() const { return auto_translate_ ? tr(text_) : text_; }

// The names returned here are theme keys. The grouping of modes matches state_font_color, so
// background and text colour change together.
const char* Button::state_style_name() const {
    switch (get_draw_mode()) {
        case DRAW_DISABLED: return "disabled";
        case DRAW_PRESSED:
        case DRAW_HOVER_PRESSED: return "pressed";
        case DRAW_HOVER: return "hover";
        case DRAW_NORMAL: break;
    }
    return "normal";
}

Color Button::state_font_color() const {
    switch (get_draw_mode()) {
        case DRAW_DISABLED: return get_theme_color("font_color_disabled");
        case DRAW_PRESSED:
        case DRAW_HOVER_PRESSED: return get_theme_color("font_color_pressed");
        case DRAW_HOVER: return get_theme_color("font_color_hover");
        case DRAW_NORMAL: break;
    }
    return get_theme_color("font_color");
}

// Text width plus icon width, with the taller of the two heights, then the indent and the style's
// own minimum. An empty text adds no height, so an icon alone decides it.
Vector2 Button::_get_minimum_size() const {
    Vector2 content;
    if (std::shared_ptr<Font> f = get_theme_font("font")) {
        std::string t = get_displayed_text();
        if (!t.empty()) content = Vector2(f->get_string_width(t), f->get_height());
    }
    if (icon_) {
        // The gap of 2 is added only beside text: a 40 wide text with a 16 wide icon needs 58, the
        // icon alone 16.
        content.x += icon_->get_size().x + (content.x > 0 ? 2 : 0);
        content.y = std::max(content.y, icon_->get_size().y);
    }
    content.x += _content_indent();
    // Measured with "normal" whatever the state, so hovering or pressing does not change the
    // minimum size and shift the neighbours.
    std::shared_ptr<StyleBox> style = get_theme_stylebox("normal");
    return content + (style ? style->get_minimum_size() : Vector2());
}

void Button::_draw() {
    Rect2 rect(Vector2(), get_size());
    std::shared_ptr<StyleBox> style = get_theme_stylebox(state_style_name());
    DrawMode mode = get_draw_mode();
    // A flat button skips its style only in the plain state; the disabled one still draws it.
    if (style && (!flat_ || mode != DRAW_NORMAL)) style->draw(*this, rect);
    if (has_focus())
        if (auto focus = get_theme_stylebox("focus")) focus->draw(*this, rect);
    // Taken from the style even when it was not drawn, so a flat button's text keeps the place its
    // style gives it.
    Rect2 content = style ? style->content_rect(rect) : rect;
    content.position.x += _content_indent();
    content.size.x -= _content_indent();
    std::shared_ptr<Font> font = get_theme_font("font");
    std::string text = get_displayed_text();
    real_t text_w = font && !text.empty() ? font->get_string_width(text) : 0;
    // The gap is counted into the icon's width, so advancing x by icon_w below lands exactly on
    // the text.
    real_t icon_w = icon_ ? icon_->get_size().x + (text_w > 0 ? 2 : 0) : 0;
    real_t total = text_w + icon_w;
    real_t x = content.position.x;
    // Icon and text are aligned as one block: 58 wide in a content width of 100 starts 21 in. LEFT
    // needs no shift. The floor keeps the offset whole.
    if (align_ == TextAlign::CENTER) x += std::floor((content.size.x - total) / 2);
    if (align_ == TextAlign::RIGHT) x += content.size.x - total;
    // Fades the icon only; the text shows the disabled state through its own theme colour.
    Color modulate = mode == DRAW_DISABLED ? Color(1, 1, 1, 0.5f) : Color(1, 1, 1, 1);
    if (icon_) {
        real_t iy = content.position.y + std::floor((content.size.y - icon_->get_size().y) / 2);
        draw_texture(icon_, Vector2(x, iy), modulate);
        x += icon_w;
    }
    if (font && !text.empty()) {
        real_t ty = content.position.y + std::floor((content.size.y - font->get_height()) / 2);
        font->draw_string(*this, Vector2(x, ty), text, state_font_color());
    }
}

}  // namespace pello
