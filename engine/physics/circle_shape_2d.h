/*
 * Stores one radius and signals a change on each set, even to an equal value; storing comes first,
 * so a listener calling make_shape() gets the new circle.
 */
#pragma once
// CircleShape2D: a disc centred on the node.

#include <vector>

#include "engine/physics/shape_2d.h"

namespace pello {

class CircleShape2D : public Shape2D {
    PELLO_CLASS(CircleShape2D, Shape2D)

public:
    static void bind(ClassBinder<CircleShape2D>& b);
    PhysicsShape make_shape() const override;

    real_t get_radius() const { return radius_; }
    void set_radius(real_t radius) {
        radius_ = radius;
        emit_changed();
    }

private:
    real_t radius_ = 10;
};

}  // namespace pello
