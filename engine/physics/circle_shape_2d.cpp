/*
 * Exposes the radius as a property and builds the physics circle from its current value.
 */
#include "engine/physics/circle_shape_2d.h"

namespace pello {

void CircleShape2D::bind(ClassBinder<CircleShape2D>& b) {
    b.property("radius", &CircleShape2D::get_radius, &CircleShape2D::set_radius);
}

PhysicsShape CircleShape2D::make_shape() const { return PhysicsShape::circle(radius_); }

}  // namespace pello
