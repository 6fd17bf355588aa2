/*
 * Turns a path property into animation frames: setting it stores the path, loads the atlas through
 * CharacterSpriteSheet and hands the result to the sprite.
 */
#include "game/gui/hud/hud_sprite.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/misc/character_sprite_sheet.h"

namespace pello {

void HudSprite::bind(ClassBinder<HudSprite>& b) {
    b.property("frames_path", &HudSprite::get_frames_path, &HudSprite::set_frames_path);
}

void HudSprite::set_frames_path(const std::string& path) {
    frames_path_ = path;
    if (path.empty()) {
        set_sprite_frames(nullptr);
        return;
    }
    std::string error;
    auto frames = CharacterSpriteSheet::load(path, &error);
    // The null frames still go to the sprite below, replacing the previous art.
    if (!frames) log_error("HudSprite '" + get_name() + "': " + error);
    set_sprite_frames(std::move(frames));
}

}  // namespace pello
