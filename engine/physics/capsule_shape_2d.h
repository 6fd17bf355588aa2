#pragma once
// CapsuleShape2D: a vertical capsule; height is the distance between the centres of its caps.

#include <vector>

#include "engine/physics/shape_2d.h"

namespace pello {

class CapsuleShape2D : public Shape2D {
    PELLO_CLASS(CapsuleShape2D, Shape2D)

public:
    static void bind(ClassBinder<CapsuleShape2D>& b);
    PhysicsShape make_shape() const override;

    real_t get_radius() const { return radius_; }
    void set_radius(real_t radius) {
        radius_ = radius;
        emit_changed();
    }
    real_t get_height() const { return height_; }
    void set_height(real_t height) {
        height_ = height;
        emit_changed();
    }

private:
    real_t radius_ = 10;
    real_t height_ = 20;
};

}  // namespace pello
