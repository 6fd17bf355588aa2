/*
 * Exposes the stored points as a bound property and builds a convex polygon physics shape from
 * them on request.
 */
#include "engine/physics/convex_polygon_shape_2d.h"

namespace pello {

void ConvexPolygonShape2D::bind(ClassBinder<ConvexPolygonShape2D>& b) {
    b.property("points", &ConvexPolygonShape2D::get_points, &ConvexPolygonShape2D::set_points);
}

PhysicsShape ConvexPolygonShape2D::make_shape() const { return PhysicsShape::convex_polygon(points_); }

}  // namespace pello
