/*
 * Loads a sprite's animation frames when its path is set, then picks another animation if the
 * current one is absent from the new sheet.
 */
#include "game/scenes/menus/title/menu_sprite.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/misc/character_sprite_sheet.h"

namespace pello {

void MenuSprite::bind(ClassBinder<MenuSprite>& b) {
    b.property("frames_path", &MenuSprite::get_frames_path, &MenuSprite::set_frames_path);
}

void MenuSprite::set_frames_path(const std::string& path) {
    // Recorded before the load, so the getter gives the path last asked for even if that file
    // failed and older frames are still showing.
    frames_path_ = path;
    if (path.empty()) return;
    std::string error;
    std::shared_ptr<SpriteFrames> frames = CharacterSpriteSheet::load(path, &error);
    if (!frames) {
        log_error("MenuSprite " + get_name() + ": " + error);
        return;
    }
    // Keep the animation named in the scene when the new frames have it.
    const std::string wanted = get_animation();
    set_sprite_frames(std::move(frames));
    const std::vector<std::string> names = get_sprite_frames()->get_animation_names();
    // A name with no frames counts as absent and gives way to the sheet's first name; a sheet
    // without animations leaves the name alone.
    if (!names.empty() && get_sprite_frames()->get_frame_count(wanted) == 0) set_animation(names.front());
}

}  // namespace pello
