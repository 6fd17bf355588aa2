/*
 * Exposes the two ends as properties, through setters that emit "changed", and builds the physics
 * segment from them.
 */
#include "engine/physics/segment_shape_2d.h"

namespace pello {

void SegmentShape2D::bind(ClassBinder<SegmentShape2D>& b) {
    b.property("a", &SegmentShape2D::get_a, &SegmentShape2D::set_a).property("b", &SegmentShape2D::get_b, &SegmentShape2D::set_b);
}

PhysicsShape SegmentShape2D::make_shape() const { return PhysicsShape::segment(a_, b_); }

}  // namespace pello
