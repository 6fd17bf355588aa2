/*
 * Pins a band's texture to the screen by feeding the band's own position back as the texture
 * offset, with a sine sway added on top.
 */
#include "game/scenes/menus/title/sheen.h"

#include <cmath>
#include <numbers>

#include "engine/core/class_binder.h"
#include "engine/core/texture.h"
#include "game/classes/global/singleton.h"

namespace pello {

void Sheen::bind(ClassBinder<Sheen>& b) { b.field("q", &Sheen::q, PropertyUsage::NONE); }

void Sheen::_ready() {
    Polygon2D::_ready();
    const std::shared_ptr<Texture>& picture = get_texture();
    if (!picture || picture->repeat || !picture->get_image()) return;
    std::shared_ptr<Texture> tiled = Texture::from_image(picture->get_image());
    // Carried over so that the copy is sampled the same way as the picture it replaces.
    tiled->filter = picture->filter;
    tiled->repeat = true;
    set_texture(std::move(tiled));
}

void Sheen::_process(double delta) {
    q += SWAY_RATE * 60 * delta;
    Singleton* singleton = Singleton::of(*this);
    const double s = singleton ? singleton->get_screen_scale() : 1;
    // Divided by the screen scale, so a global x of 300 at scale 2 shifts the texture by 150.
    const Vector2 screen = get_global_position() / s;
    // The sine repeats each time q grows by 4: at 0.01 a frame that is 400 frames, with the full 5
    // pixels right at frame 100.
    set_texture_offset(screen + Vector2(SWAY * std::sin(q * std::numbers::pi / 2), 0));
}

}  // namespace pello
