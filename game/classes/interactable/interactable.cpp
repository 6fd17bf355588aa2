/*
 * Polls the bodies inside the zone each physics step and calls the hooks that subclasses override,
 * passing on only those that are player characters. The input check runs before the state check,
 * and both must pass before _interact_with is called.
 */
#include "game/classes/interactable/interactable.h"

#include "engine/core/class_binder.h"
#include "engine/core/node_2d.h"
#include "engine/core/scene_tree.h"
#include "game/classes/player/player_character.h"

namespace pello {

Interactable::Interactable() {
    set_collision_layer(OWN_LAYER);
    set_collision_mask(PLAYER_LAYER);
}

void Interactable::bind(ClassBinder<Interactable>& b) {
    b.property("disabled", &Interactable::get_disabled, &Interactable::set_disabled)
        .field("sprite", &Interactable::sprite);
}

// The path is resolved once, here; changing `sprite` later does not change sprite_.
void Interactable::_ready() { sprite_ = object_cast<Node2D>(get_node_or_null(sprite)); }

void Interactable::set_disabled(bool value) {
    disabled_ = value;
    set_monitoring(!value);
}

void Interactable::_physics_process(double /*delta*/) { _physics_override(); }

void Interactable::_physics_override() {
    // Stops new interactions only: InteractableWarp goes on counting down a sequence that is
    // already running.
    if (disabled_) return;
    for (CollisionObject2D* body : get_overlapping_bodies()) {
        auto* player = object_cast<PlayerCharacter>(body);
        if (!player) continue;
        if (_interact_check() && _state_check(*player)) _interact_with(*player);
    }
}

bool Interactable::_interact_check() { return just_pressed("interact"); }

bool Interactable::_state_check(PlayerCharacter& body) {
    return body.state == PlayerCharacter::NEUTRAL && body.sign_frames <= 0;
}

void Interactable::_interact_with(PlayerCharacter& /*body*/) {}

bool Interactable::just_pressed(const char* action) const {
    // Outside the tree there is no input to ask, so the answer is false.
    return get_tree() && get_tree()->get_input().is_action_just_pressed(action);
}

}  // namespace pello
