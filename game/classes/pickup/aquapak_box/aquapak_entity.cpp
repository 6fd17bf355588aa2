/*
 * Accelerates a body downward each physics step and slides it along what it meets.
 */
#include "game/classes/pickup/aquapak_box/aquapak_entity.h"

#include "engine/core/class_binder.h"

namespace pello {

void AquapakEntity::bind(ClassBinder<AquapakEntity>& b) { b.field("vel", &AquapakEntity::vel, PropertyUsage::NONE); }

void AquapakEntity::_physics_process(double /*delta*/) {
    // Without this reset, gravity would keep adding up while the body rests on the ground.
    if (is_on_floor()) vel.y = 0;
    vel.y += GRAVITY;
    move_and_slide(vel * 60.0, Vector2(0, -1), true);
}

}  // namespace pello
