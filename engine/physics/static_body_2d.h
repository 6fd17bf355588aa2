#pragma once
// StaticBody2D: a solid that moves only when its owner moves it (moving and rotating
// platforms set its transform each step). Its constant velocities are what it reports to
// bodies touching it, like a conveyor; being moved does not carry riders (the ride areas of
// the moving solids do that, so nothing is carried twice).

#include "engine/physics/physics_body_2d.h"

namespace pello {

class StaticBody2D : public PhysicsBody2D {
    PELLO_CLASS(StaticBody2D, PhysicsBody2D)

public:
    StaticBody2D() : PhysicsBody2D(ObjectKind::STATIC_BODY) {}
    static void bind(ClassBinder<StaticBody2D>& b);

    Vector2 get_constant_linear_velocity() const { return linear_; }
    void set_constant_linear_velocity(Vector2 v);
    real_t get_constant_angular_velocity() const { return angular_; }
    void set_constant_angular_velocity(real_t v);

protected:
    void _physics_object_created() override;

private:
    Vector2 linear_;
    real_t angular_ = 0;
};

}  // namespace pello
