/*
 * Gives an outline point a small button that can be pressed with the left or the right mouse
 * button. The constructor fetches three circle pictures through load_circle, and apply_textures
 * chooses among them whenever the selected flag changes. Left presses are left to TextureButton,
 * while _gui_input handles the right button itself.
 */
#include "game/scenes/menus/level_designer/polygon_handle.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/texture.h"

namespace pello {

PolygonHandle::PolygonHandle() {
    set_focus_mode(FOCUS_NONE);
    // The rectangle is the handle whether or not its picture loaded, so a missing picture
    // still leaves a working (if invisible) handle.
    expand = true;
    set_custom_minimum_size(Vector2(SIZE, SIZE));
    set_size(Vector2(SIZE, SIZE));
    normal_ = load_circle(TEXTURE_NORMAL);
    hover_ = load_circle(TEXTURE_HOVER);
    selected_texture_ = load_circle(TEXTURE_SELECTED);
    apply_textures();
}

void PolygonHandle::bind(ClassBinder<PolygonHandle>& b) { b.signal("alt_pressed"); }

std::shared_ptr<Texture> PolygonHandle::load_circle(const char* path) {
    // Every handle of every edit shares the three cut pictures.
    static std::map<std::string, std::shared_ptr<Texture>> cut_cache;
    // Only pictures that loaded are stored, so after a failure each new handle tries again and
    // logs again.
    if (auto it = cut_cache.find(path); it != cut_cache.end()) return it->second;
    std::string error;
    std::shared_ptr<Texture> sheet = ResourceCache::get().load_as<Texture>(path, &error);
    if (!sheet || !sheet->get_image()) {
        log_error("PolygonHandle::load_circle: " + (error.empty() ? std::string(path) + " has no picture" : error));
        return nullptr;
    }
    const Image& full = *sheet->get_image();
    int w = std::min(full.get_width(), SIZE);
    int h = std::min(full.get_height(), SIZE);
    auto cut = std::make_shared<Image>(w, h);
    // Cuts the middle out: from a picture 16 wide, columns 2 to 13 are kept, as (16 - 12) / 2 = 2.
    // One smaller than SIZE is copied whole.
    cut->blit(full, Vector2i{(full.get_width() - w) / 2, (full.get_height() - h) / 2}, Vector2i{w, h}, Vector2i{0, 0});
    std::shared_ptr<Texture> texture = Texture::from_image(cut);
    cut_cache[path] = texture;
    return texture;
}

void PolygonHandle::apply_textures() {
    texture_normal = selected_ ? selected_texture_ : normal_;
    texture_hover = selected_ ? selected_texture_ : hover_;
    texture_pressed = selected_texture_;
    textures_changed();
}

void PolygonHandle::set_selected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    apply_textures();
}

// A point at (100, 50) puts the top-left corner at (94, 44).
void PolygonHandle::centre_on(Vector2 point) { set_position(point - Vector2(SIZE, SIZE) / 2); }

void PolygonHandle::_gui_input(InputEvent& event) {
    if (takes_right_button && event.is_mouse_button() && event.button_index == MouseButton::Right) {
        // Accepted for press and release alike, though only the press sends the signal.
        accept_event();
        // Last: the point (and with it this handle) may go away in answer.
        if (event.pressed) emit_signal("alt_pressed");
        return;
    }
    TextureButton::_gui_input(event);
}

}  // namespace pello
