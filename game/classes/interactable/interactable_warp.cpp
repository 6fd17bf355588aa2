#include "game/classes/interactable/interactable_warp.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/node_2d.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/window_warp.h"
#include "game/classes/player/player_character.h"

namespace pello {

InteractableWarp::InteractableWarp() { set_process_priority(PROCESS_PRIORITY); }

void InteractableWarp::bind(ClassBinder<InteractableWarp>& b) {
    b.field("target_pos", &InteractableWarp::target_pos)
        .field("move_to_scene", &InteractableWarp::move_to_scene)
        .field("scene_path", &InteractableWarp::scene_path)
        .field("anim_timer", &InteractableWarp::anim_timer, PropertyUsage::NONE);
}

// Up, as the room texts teach; the interact key that reads signs opens a door too, so a
// player who tries it at a door is not left standing there.
bool InteractableWarp::_interact_check() { return just_pressed("up") || just_pressed("interact"); }

bool InteractableWarp::_state_check(PlayerCharacter& body) {
    return !body.locked && Interactable::_state_check(body) && body.is_on_floor();
}

void InteractableWarp::_interact_with(PlayerCharacter& body) {
    Interactable::_interact_with(body);
    player = &body;
    body.vel = Vector2();
    body.locked = true;
    anim_timer = _animation_length();
    scene_change_started_ = false;
    _begin_animation(body);
}

void InteractableWarp::_physics_override() {
    if (anim_timer < 0) Interactable::_physics_override();
    if (anim_timer < 0 || !player) return;
    const int length = _animation_length();
    _update_animation(length - anim_timer, *player);
    if (anim_timer == std::min(TRANSITION_SPEED_IN, length) && move_to_scene) {
        scene_change_started_ = _begin_scene_change(target_pos + _exit_pos_offset(), scene_path);
    }
    if (anim_timer == 0 && !scene_change_started_) {
        // A scene change that could not start leaves the player where it is, free again.
        if (!move_to_scene) player->set_global_position(target_pos + _exit_pos_offset());
        player->locked = false;
        _end_animation(*player);
        player = nullptr;
    }
    --anim_timer;
}

bool InteractableWarp::_begin_scene_change(Vector2 position, const std::string& scene) {
    Singleton* s = Singleton::of(*this);
    auto* iris = s ? object_cast<WindowWarp>(s->get_node_or_null("WindowWarp")) : nullptr;
    if (!iris) {
        if (s) s->log_msg("InteractableWarp " + get_path().to_string() + ": Singleton has no WindowWarp", Singleton::ERROR);
        return false;
    }
    if (scene.empty()) {
        s->log_msg("InteractableWarp " + get_path().to_string() + ": no scene_path, nothing to warp to",
                   Singleton::WARNING);
        return false;
    }
    iris->warp(Variant(position), scene, TRANSITION_SPEED_IN, TRANSITION_SPEED_OUT);
    return true;
}

Node2D* InteractableWarp::player_picture(PlayerCharacter& p) {
    return object_cast<Node2D>(p.get_node_or_null("CharacterGroup"));
}

void InteractableWarp::_exit_tree() {
    // The player goes with the room; never reach for it from a later room.
    player = nullptr;
    anim_timer = -1;
    Interactable::_exit_tree();
}

}  // namespace pello
