/*
 * Fills an animated sprite with the frames found at a path. An empty path or a failed load changes
 * only the stored path and keeps whatever frames the sprite already had.
 */
#include "game/classes/misc/sheet_sprite.h"

#include <memory>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/misc/character_sprite_sheet.h"

namespace pello {

void SheetSprite::bind(ClassBinder<SheetSprite>& b) {
    b.property("frames_path", &SheetSprite::get_frames_path, &SheetSprite::set_frames_path);
}

void SheetSprite::set_frames_path(const std::string& path) {
    frames_path_ = path;
    if (path.empty()) return;
    std::string error;
    std::shared_ptr<SpriteFrames> frames = CharacterSpriteSheet::load(path, &error);
    if (!frames) {
        log_error("SheetSprite " + get_name() + ": " + error);
        return;
    }
    // Keep the chosen animation: the description may be set after it.
    const std::string animation = get_animation();
    set_sprite_frames(std::move(frames));
    // An empty name means no animation was chosen yet, so the selection is left as
    // set_sprite_frames leaves it.
    if (!animation.empty()) set_animation(animation);
}

}  // namespace pello
