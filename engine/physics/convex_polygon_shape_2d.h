#pragma once
// ConvexPolygonShape2D: a convex polygon (the hull of its points is used).

#include <vector>

#include "engine/physics/shape_2d.h"

namespace pello {

class ConvexPolygonShape2D : public Shape2D {
    PELLO_CLASS(ConvexPolygonShape2D, Shape2D)

public:
    static void bind(ClassBinder<ConvexPolygonShape2D>& b);
    PhysicsShape make_shape() const override;

    const std::vector<Vector2>& get_points() const { return points_; }
    void set_points(const std::vector<Vector2>& points) {
        points_ = points;
        emit_changed();
    }

private:
    std::vector<Vector2> points_;
};

}  // namespace pello
