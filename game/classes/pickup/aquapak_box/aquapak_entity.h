#pragma once
// AquapakEntity: the carrier a released nozzle pickup rides on. It drops hard to the ground
// (no terminal speed: it only ever falls the short way out of its box) and stays there.

#include "engine/math/vector2.h"
#include "engine/physics/kinematic_body_2d.h"

namespace pello {

class AquapakEntity : public KinematicBody2D {
    PELLO_CLASS(AquapakEntity, KinematicBody2D)
public:
    // Pixels per step added to vel.y each step.
    static constexpr double GRAVITY = 1.67;

    static void bind(ClassBinder<AquapakEntity>& b);

    // Pixels per physics step.
    Vector2 vel;

protected:
    void _physics_process(double delta) override;
};

}  // namespace pello
