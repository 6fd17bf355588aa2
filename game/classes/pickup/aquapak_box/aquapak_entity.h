#pragma once
// AquapakEntity: the carrier a released nozzle pickup rides on. It drops hard to the ground
// (no terminal speed: it only ever falls the short way out of its box) and stays there.

#include "engine/math/vector2.h"
#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/misc/mover.h"

namespace pello {

class AquapakEntity : public KinematicBody2D, public Mover {
    PELLO_CLASS(AquapakEntity, KinematicBody2D)
public:
    // Pixels per step added to vel.y each step.
    static constexpr double GRAVITY = 1.67;

    static void bind(ClassBinder<AquapakEntity>& b);

    // Pixels per physics step.
    Vector2 vel;
    Vector2 get_vel() const override { return vel; }
    void set_vel(Vector2 v) override { vel = v; }

protected:
    void _physics_process(double delta) override;
};

}  // namespace pello
