#pragma once
// BoxParticle: a fragment of a broken box. It bounces with halving height, slows on the
// ground, tumbles faster the faster it falls and fades out after `lifetime` steps.
// Velocity in pixels per step, handed to the engine times 60.

#include "engine/math/vector2.h"
#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/misc/mover.h"

namespace pello {

class AnimatedSprite;

class BoxParticle : public KinematicBody2D, public Mover {
    PELLO_CLASS(BoxParticle, KinematicBody2D)
public:
    static constexpr double GRAVITY = 0.17;
    // Sideways speed kept per step on the ground.
    static constexpr double FLOOR_FRICTION = 0.75;
    // Share of the speed kept, reversed, off the floor and off a wall.
    static constexpr double BOUNCE = -0.5;
    static constexpr double FADE_STEP = 0.1;

    BoxParticle();
    static void bind(ClassBinder<BoxParticle>& b);

    // Shows frame `frame` of the tumbling picture (set before entering the level).
    void set_picture_frame(int frame);

    Vector2 vel;
    Vector2 get_vel() const override { return vel; }
    void set_vel(Vector2 v) override { vel = v; }
    int lifetime = 120;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    AnimatedSprite* picture() const;
    int start_frame_ = 0;
};

}  // namespace pello
