/*
 * Stores a point list, builds a physics shape from it and announces each replacement.
 */
#pragma once
// ConcavePolygonShape2D: free segments, given as pairs of points; hollow.

#include <vector>

#include "engine/physics/shape_2d.h"

namespace pello {

class ConcavePolygonShape2D : public Shape2D {
    PELLO_CLASS(ConcavePolygonShape2D, Shape2D)

public:
    static void bind(ClassBinder<ConcavePolygonShape2D>& b);
    PhysicsShape make_shape() const override;

    const std::vector<Vector2>& get_segments() const { return segments_; }
    void set_segments(const std::vector<Vector2>& segments) {
        segments_ = segments;
        // Sent after the assignment, so a listener that rebuilds at once reads the new points.
        emit_changed();
    }

private:
    std::vector<Vector2> segments_;
};

}  // namespace pello
