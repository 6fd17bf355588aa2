/*
 * Plays the door sequence on top of the countdown in InteractableWarp, which passes
 * _update_animation step 0 in the physics step that starts the entry and step 60 last. The door's
 * picture, the player's x and its opacity follow that number. Timings are read from door_graphic_
 * as the steps run, and subclasses steer the sequence through door_sprite(), choose_entry() and
 * entry_offset().
 */
#include "game/classes/interactable/door.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/interactable/door_skin.h"
#include "game/classes/player/player_character.h"

namespace pello {

void Door::bind(ClassBinder<Door>& b) {
    b.property("door_graphic", &Door::get_door_graphic, &Door::set_door_graphic);
}

// Before _ready the picture has not been looked up, so the graphic is only stored and _ready
// applies it.
void Door::set_door_graphic(std::shared_ptr<Resource> graphic) {
    door_graphic_ = std::move(graphic);
    if (is_ready()) apply_frames(door_sprite());
}

std::shared_ptr<SpriteFrames> Door::door_frames() const {
    if (auto skin = std::dynamic_pointer_cast<DoorSkin>(door_graphic_)) return skin->get_frames();
    return std::dynamic_pointer_cast<SpriteFrames>(door_graphic_);
}

void Door::apply_frames(AnimatedSprite* picture) const {
    std::shared_ptr<SpriteFrames> frames = door_frames();
    // Without frames the picture keeps what it showed, so clearing the graphic does not blank the
    // door.
    if (!picture || !frames) return;
    picture->set_sprite_frames(frames);
    if (frames->has_animation("opening")) {
        picture->set_animation("opening");
        picture->set_frame(0);
        picture->stop();
    }
}

void Door::_ready() {
    InteractableWarp::_ready();
    apply_frames(door_sprite());
}

AnimatedSprite* Door::door_sprite() const { return object_cast<AnimatedSprite>(sprite_); }

int Door::player_fade_start_time() const {
    auto skin = std::dynamic_pointer_cast<DoorSkin>(door_graphic_);
    return skin ? skin->get_player_fade_start_time() : DoorSkin::DEFAULT_PLAYER_FADE_START;
}

double Door::player_fade_rate() const {
    auto skin = std::dynamic_pointer_cast<DoorSkin>(door_graphic_);
    return skin ? skin->get_player_fade_rate() : DoorSkin::DEFAULT_PLAYER_FADE_RATE;
}

int Door::door_close_start_time() const {
    auto skin = std::dynamic_pointer_cast<DoorSkin>(door_graphic_);
    return skin ? skin->get_door_close_start_time() : DoorSkin::DEFAULT_DOOR_CLOSE_START;
}

void Door::_update_animation(int step, PlayerCharacter& p) {
    InteractableWarp::_update_animation(step, p);
    if (step == 0) {
        // Must come first: door_sprite() and entry_offset() may depend on the side picked here,
        // and DoorDouble has no leaf to give before it.
        choose_entry(p);
        if (AnimatedSprite* picture = door_sprite()) picture->play("opening");
        p.read_pos_x = get_global_position().x + entry_offset();
    }
    Node2D* picture = player_picture(p);
    // With the defaults, opacity drops from 1 to 0.9 at step 20 and is about 0 by step 29.
    if (picture && step >= player_fade_start_time()) {
        Color m = picture->get_modulate();
        m.a = float(std::max(0.0, m.a - player_fade_rate()));
        picture->set_modulate(m);
    }
    if (step == door_close_start_time()) {
        if (AnimatedSprite* leaf = door_sprite()) leaf->play("closing");
    }
    // Opacity is restored here because the base skips _end_animation once a scene change has
    // started.
    if (step == ANIMATION_LENGTH) {
        if (picture) {
            Color m = picture->get_modulate();
            m.a = 1;
            picture->set_modulate(m);
        }
        p.read_pos_x = INFINITY;
    }
}

}  // namespace pello
