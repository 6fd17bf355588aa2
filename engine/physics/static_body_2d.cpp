/*
 * Keeps the two constant velocities of a body and passes them to the physics space. Each setter
 * stores its value and then calls _physics_object_created(), which sends both.
 */
#include "engine/physics/static_body_2d.h"

#include "engine/physics/physics_world.h"

namespace pello {

void StaticBody2D::bind(ClassBinder<StaticBody2D>& b) {
    b.property("constant_linear_velocity", &StaticBody2D::get_constant_linear_velocity,
               &StaticBody2D::set_constant_linear_velocity)
        .property("constant_angular_velocity", &StaticBody2D::get_constant_angular_velocity,
                  &StaticBody2D::set_constant_angular_velocity);
}

void StaticBody2D::set_constant_linear_velocity(Vector2 v) {
    linear_ = v;
    _physics_object_created();
}

void StaticBody2D::set_constant_angular_velocity(real_t v) {
    angular_ = v;
    _physics_object_created();
}

void StaticBody2D::_physics_object_created() {
    // Without a world there is no space to tell; the values wait in the fields until this runs
    // with one.
    if (get_world()) get_world()->space().set_constant_velocity(get_physics_handle(), linear_, angular_);
}

}  // namespace pello
