/*
 * Exposes a rectangle's extents as a property and builds a PhysicsShape from their current value
 * on request.
 */
#include "engine/physics/rectangle_shape_2d.h"

namespace pello {

void RectangleShape2D::bind(ClassBinder<RectangleShape2D>& b) {
    b.property("extents", &RectangleShape2D::get_extents, &RectangleShape2D::set_extents);
}

PhysicsShape RectangleShape2D::make_shape() const { return PhysicsShape::rectangle(extents_); }

}  // namespace pello
