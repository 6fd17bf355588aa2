#pragma once
// Explosion: the Kablit's blast. An overlap area with a circular shape whose radius grows
// with the picture's first four frames (10, 13, 16, 19 pixels); a body entering it meanwhile
// is hurt and shoved away from the centre. From frame 4 on it notices nothing, and at frame
// 10 it removes itself.

#include <memory>

#include "engine/physics/area_2d.h"

namespace pello {

class AnimatedSprite;
class CircleShape2D;

class Explosion : public Area2D {
    PELLO_CLASS(Explosion, Area2D)
public:
    static constexpr const char* SCENE = "classes/entity/enemy/kablit/explosion";
    static constexpr double BASE_RADIUS = 10;
    static constexpr double RADIUS_PER_FRAME = 3;
    // The first frame that no longer hurts, and the frame at which the blast is gone.
    static constexpr int HARMLESS_FRAME = 4;
    static constexpr int LAST_FRAME = 10;

    static void bind(ClassBinder<Explosion>& b);

    void _on_body_entered(Object* body);

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    AnimatedSprite* picture_ = nullptr;
    std::shared_ptr<CircleShape2D> circle_;
};

}  // namespace pello
