/*
 * Gives the ready pass `_sprite_path` to find the sprite by, then copies `mirror` to the sprite
 * after each base frame step, so a plain write to the field needs no setter.
 */
#include "game/classes/entity/entity_mirrorable.h"

#include "engine/core/class_binder.h"
#include "engine/render/animated_sprite.h"

namespace pello {

void EntityMirrorable::bind(ClassBinder<EntityMirrorable>& b) {
    b.field("mirror", &EntityMirrorable::mirror).field("_sprite_path", &EntityMirrorable::_sprite_path);
}

void EntityMirrorable::_preempt_all_node_readies() {
    Entity::_preempt_all_node_readies();
    sprite = _preempt_node_ready(sprite, _sprite_path);
}

void EntityMirrorable::_process_override(double delta) {
    Entity::_process_override(delta);
    if (sprite) sprite->set_flip_h(mirror);
}

}  // namespace pello
