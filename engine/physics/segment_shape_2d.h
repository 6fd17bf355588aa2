/*
 * Holds a segment's two ends as plain fields that make_shape() reads afresh on each call.
 */
#pragma once
// SegmentShape2D: one segment from a to b.

#include <vector>

#include "engine/physics/shape_2d.h"

namespace pello {

class SegmentShape2D : public Shape2D {
    PELLO_CLASS(SegmentShape2D, Shape2D)

public:
    static void bind(ClassBinder<SegmentShape2D>& b);
    PhysicsShape make_shape() const override;

    Vector2 get_a() const { return a_; }
    // The end is stored before the signal, so a listener calling make_shape() gets the new
    // segment.
    void set_a(Vector2 a) {
        a_ = a;
        emit_changed();
    }
    Vector2 get_b() const { return b_; }
    void set_b(Vector2 b) {
        b_ = b;
        emit_changed();
    }

private:
    Vector2 a_;
    Vector2 b_{0, 10};
};

}  // namespace pello
