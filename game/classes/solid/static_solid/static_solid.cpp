/*
 * Keeps layer bit 0 the opposite of the stored flag. The setter and `_ready` both go through the
 * virtual `_apply_disabled`, so a subclass's parts follow.
 */
#include "game/classes/solid/static_solid/static_solid.h"

#include "engine/core/class_binder.h"

namespace pello {

void StaticSolid::bind(ClassBinder<StaticSolid>& b) {
    b.property("disabled", &StaticSolid::get_disabled, &StaticSolid::set_disabled);
}

void StaticSolid::set_disabled(bool value) {
    disabled = value;
    _apply_disabled();
}

void StaticSolid::_ready() { _apply_disabled(); }

void StaticSolid::_apply_disabled() { set_collision_layer_bit(0, !disabled); }

}  // namespace pello
