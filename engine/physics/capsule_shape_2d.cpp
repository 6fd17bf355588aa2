/*
 * Exposes the radius and height as properties and builds a physics capsule from their current
 * values whenever a shape is asked for.
 */
#include "engine/physics/capsule_shape_2d.h"

namespace pello {

void CapsuleShape2D::bind(ClassBinder<CapsuleShape2D>& b) {
    b.property("radius", &CapsuleShape2D::get_radius, &CapsuleShape2D::set_radius)
        .property("height", &CapsuleShape2D::get_height, &CapsuleShape2D::set_height);
}

PhysicsShape CapsuleShape2D::make_shape() const { return PhysicsShape::capsule(radius_, height_); }

}  // namespace pello
