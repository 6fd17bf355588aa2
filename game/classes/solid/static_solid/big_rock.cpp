/*
 * Flips the boulder's picture, whichever sprite kind the node `Sprite` turns out to be. The flag
 * is stored first, so a value set before the picture exists still takes effect in `_ready`.
 */
#include "game/classes/solid/static_solid/big_rock.h"

#include "engine/core/class_binder.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite.h"

namespace pello {

void BigRock::bind(ClassBinder<BigRock>& b) { b.property("mirror", &BigRock::get_mirror, &BigRock::set_mirror); }

void BigRock::set_mirror(bool value) {
    mirror = value;
    Node* picture = get_node_or_null("Sprite");
    if (auto* sprite = object_cast<Sprite>(picture)) sprite->set_flip_h(value);
    if (auto* animated = object_cast<AnimatedSprite>(picture)) animated->set_flip_h(value);
}

void BigRock::_ready() {
    StaticSolid::_ready();
    set_mirror(mirror);
}

}  // namespace pello
