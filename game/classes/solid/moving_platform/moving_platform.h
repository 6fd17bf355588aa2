#pragma once
// MovingPlatform: a solid moved by position (by a MovingPlatformPivot) that carries what
// stands on it: each step the move since the previous step is added to every rider of its
// `RideArea` part. `prev_position` starts where the platform enters the level, so nothing is
// carried on its first step.

#include "engine/math/vector2.h"
#include "engine/physics/static_body_2d.h"

namespace pello {

class RideArea;

class MovingPlatform : public StaticBody2D {
    PELLO_CLASS(MovingPlatform, StaticBody2D)
public:
    static constexpr const char* SCENE = "classes/solid/moving_platform/moving_platform";

    static void bind(ClassBinder<MovingPlatform>& b);

    // Moves the riders by the platform's move since the last call.
    void carry_riders();
    RideArea* ride_area() const;

    Vector2 prev_position;

protected:
    void _ready() override;
    void _physics_process(double delta) override;
};

}  // namespace pello
