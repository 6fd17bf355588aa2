/*
 * Holds the animations and timings that Door reads during its sequence, and brings each value into
 * range as it is set, so Door can use them unchecked. Setting the path loads the frames at once.
 */
#include "game/classes/interactable/door_skin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/misc/character_sprite_sheet.h"

namespace pello {

void DoorSkin::bind(ClassBinder<DoorSkin>& b) {
    b.property("frames_path", &DoorSkin::get_frames_path, &DoorSkin::set_frames_path)
        .property("player_fade_start_time", &DoorSkin::get_player_fade_start_time, &DoorSkin::set_player_fade_start_time)
        .property("player_fade_rate", &DoorSkin::get_player_fade_rate, &DoorSkin::set_player_fade_rate)
        .property("door_close_start_time", &DoorSkin::get_door_close_start_time, &DoorSkin::set_door_close_start_time);
}

void DoorSkin::set_frames_path(const std::string& path) {
    frames_path_ = path;
    // Dropped before loading, so an empty path or a failed load never leaves the previous
    // picture's frames under the new path.
    frames_.reset();
    if (path.empty()) return;
    std::string error;
    frames_ = CharacterSpriteSheet::load(path, &error);
    if (!frames_) log_error("DoorSkin::set_frames_path: " + error);
}

void DoorSkin::set_player_fade_start_time(int steps) { player_fade_start_time_ = std::clamp(steps, 0, 60); }

void DoorSkin::set_player_fade_rate(double rate) {
    // Rounding comes before the clamp: 0.26 becomes 0.3, while 0.04 becomes 0, and at that rate
    // the player does not fade at all.
    player_fade_rate_ = std::clamp(std::round(rate * 10) / 10, 0.0, 1.0);
}

void DoorSkin::set_door_close_start_time(int steps) { door_close_start_time_ = std::clamp(steps, 0, 60); }

}  // namespace pello
