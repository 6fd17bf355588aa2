/*
 * Chains the base _ready, then plays whichever animation the scene has selected.
 */
#include "game/classes/decorative/auto_play_sprite.h"

#include "engine/core/class_binder.h"

namespace pello {

void AutoPlaySprite::bind(ClassBinder<AutoPlaySprite>& /*b*/) {}

void AutoPlaySprite::_ready() {
    SheetSprite::_ready();
    play(get_animation());
}

}  // namespace pello
