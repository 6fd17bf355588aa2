/*
 * Exposes the segment points as a bound property and builds a physics shape from them on each
 * request.
 */
#include "engine/physics/concave_polygon_shape_2d.h"

namespace pello {

void ConcavePolygonShape2D::bind(ClassBinder<ConcavePolygonShape2D>& b) {
    b.property("segments", &ConcavePolygonShape2D::get_segments, &ConcavePolygonShape2D::set_segments);
}

PhysicsShape ConcavePolygonShape2D::make_shape() const { return PhysicsShape::concave_polygon(segments_); }

}  // namespace pello
