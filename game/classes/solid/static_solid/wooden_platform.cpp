/*
 * Adds the net to the base's disabling step, so its monitoring follows the same flag; a missing
 * net is skipped.
 */
#include "game/classes/solid/static_solid/wooden_platform.h"

#include "engine/core/class_binder.h"
#include "engine/physics/area_2d.h"

namespace pello {

void WoodenPlatform::bind(ClassBinder<WoodenPlatform>& /*b*/) {}

void WoodenPlatform::_apply_disabled() {
    StaticSolid::_apply_disabled();
    if (auto* net = object_cast<Area2D>(get_node_or_null("SafetyNet"))) net->set_monitoring(!disabled);
}

}  // namespace pello
