#pragma once
// RectangleShape2D: a box given by its half-size, centred on the node.

#include <vector>

#include "engine/physics/shape_2d.h"

namespace pello {

class RectangleShape2D : public Shape2D {
    PELLO_CLASS(RectangleShape2D, Shape2D)

public:
    static void bind(ClassBinder<RectangleShape2D>& b);
    PhysicsShape make_shape() const override;

    Vector2 get_extents() const { return extents_; }
    void set_extents(Vector2 extents) {
        extents_ = extents;
        emit_changed();
    }

private:
    Vector2 extents_{10, 10};
};

}  // namespace pello
