/*
 * Adapts the door sequence to two leaves by way of one shared value, chosen_side. choose_entry
 * sets it at step 0, and the leaf to animate, the x where the player stands and the exit offset
 * are then all derived from it, so it must not change while a sequence runs.
 */
#include "game/classes/interactable/door_double.h"

#include "engine/core/class_binder.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/player/player_character.h"

namespace pello {

void DoorDouble::bind(ClassBinder<DoorDouble>& b) {
    b.field("force_exact_target", &DoorDouble::force_exact_target)
        .field("chosen_side", &DoorDouble::chosen_side, PropertyUsage::NONE);
}

void DoorDouble::_ready() {
    Door::_ready();
    // Both leaves show the same picture; the base only dressed the one it calls its own.
    apply_frames(object_cast<AnimatedSprite>(get_node_or_null("SpriteL")));
    apply_frames(object_cast<AnimatedSprite>(get_node_or_null("SpriteR")));
}

int DoorDouble::side_for(double player_x, bool facing_right) const {
    const double x = get_global_position().x;
    // For a door at x 100, a player at 99 gets the right leaf when facing right (99 > 98) but the
    // left one when facing left (99 < 102).
    const bool right = facing_right ? player_x > x - FACING_BIAS : player_x >= x + FACING_BIAS;
    return right ? 1 : -1;
}

void DoorDouble::choose_entry(PlayerCharacter& p) {
    bool facing_right = p.facing_direction == 1;
    // The way the sprite is drawn wins over facing_direction, which only serves when the sprite is
    // missing.
    if (auto* cs = object_cast<AnimatedSprite>(p.get_node_or_null("CharacterGroup/CharacterSprite"))) {
        facing_right = !cs->is_flipped_h();
    }
    chosen_side = side_for(p.get_global_position().x, facing_right);
}

AnimatedSprite* DoorDouble::door_sprite() const {
    // No side has been chosen before the first entry, so callers must accept null.
    if (chosen_side == 0) return nullptr;
    return object_cast<AnimatedSprite>(get_node_or_null(chosen_side > 0 ? "SpriteR" : "SpriteL"));
}

Vector2 DoorDouble::_exit_pos_offset() const {
    if (force_exact_target) return Vector2();
    return Vector2(SINGLE_DOOR_OFFSET * chosen_side, 0);
}

}  // namespace pello
