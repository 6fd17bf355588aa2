/*
 * Picks one image for the button's current state, draws it, and optionally narrows the clickable
 * area to the normal image's opaque pixels. The normal image is the reference throughout: it sets
 * the minimum size, stands in for missing states and supplies the click mask.
 */
#include "engine/ui/texture_button.h"

#include "engine/core/texture.h"

namespace pello {

TextureButton::TextureButton() = default;

void TextureButton::bind(ClassBinder<TextureButton>& b) {
    // Builds one property per texture from a member pointer. The setter goes through
    // textures_changed(), so a new image also refreshes layout and drawing; assigning the public
    // field directly does not.
    auto tex = [&b](const char* name, std::shared_ptr<Texture> TextureButton::*member) {
        b.property(
            name, [member](const TextureButton& t) { return t.*member; },
            [member](TextureButton& t, std::shared_ptr<Texture> v) {
                t.*member = std::move(v);
                t.textures_changed();
            });
    };
    tex("texture_normal", &TextureButton::texture_normal);
    tex("texture_pressed", &TextureButton::texture_pressed);
    tex("texture_hover", &TextureButton::texture_hover);
    tex("texture_disabled", &TextureButton::texture_disabled);
    tex("texture_focused", &TextureButton::texture_focused);
    b.field("expand", &TextureButton::expand).field("click_mask", &TextureButton::click_mask);
}

std::shared_ptr<Texture> TextureButton::current() const {
    std::shared_ptr<Texture> t;
    switch (get_draw_mode()) {
        case DRAW_DISABLED: t = texture_disabled; break;
        case DRAW_PRESSED:
        case DRAW_HOVER_PRESSED: t = texture_pressed; break;
        case DRAW_HOVER: t = texture_hover; break;
        case DRAW_NORMAL: break;
    }
    return t ? t : texture_normal;
}

Vector2 TextureButton::_get_minimum_size() const {
    // An expanding button reports zero, leaving its size to its container or owner.
    return texture_normal && !expand ? texture_normal->get_size() : Vector2();
}

bool TextureButton::has_point(Vector2 point) const {
    if (!BaseButton::has_point(point)) return false;
    if (!click_mask || !texture_normal || !texture_normal->get_image()) return true;
    Vector2 size = texture_normal->get_size();
    // Maps a point on the stretched button back to image pixels: x = 50 on a button 100 wide with
    // an image 20 wide reads column 10.
    Vector2 p = expand ? point / get_size() * size : point;
    return texture_normal->get_image()->get_pixel(int(p.x), int(p.y)).a > 0.5f;
}

void TextureButton::_draw() {
    std::shared_ptr<Texture> t = current();
    if (!t) return;
    // Unexpanded, the rectangle follows the image being drawn, which may differ in size from the
    // normal one. The focus image is fitted to that same rectangle.
    Rect2 r = expand ? Rect2(Vector2(), get_size()) : Rect2(Vector2(), t->get_size());
    draw_texture_rect(t, r);
    if (has_focus() && texture_focused) draw_texture_rect(texture_focused, r);
}

}  // namespace pello
