#pragma once
// MovingPlatformPivot: `count` platforms circling the pivot at `radius`, with a ring of dots
// marking the circle.
//
// Platform i stands at angle 2 pi i / count + offset + rot; `rot` grows by speed / 10
// degrees a step (one degree at the default 10). The platforms carry their riders
// themselves (MovingPlatform). The ring is built on entering the level and rebuilt whenever
// `radius` or `count` is set: the old platforms and dots go, and new ones are made under the
// child nodes `Platforms` and `Dots` (made here when the scene has none). A dot every 20
// pixels of circumference, on whole pixels.

#include <vector>

#include "engine/core/node_2d.h"
#include "engine/core/object_id.h"

namespace pello {

class MovingPlatform;

class MovingPlatformPivot : public Node2D {
    PELLO_CLASS(MovingPlatformPivot, Node2D)
public:
    static constexpr const char* DOT_FRAMES = "res://classes/solid/moving_platform/dot.frames.json";
    // Circumference per dot, pixels.
    static constexpr double DOT_SPACING = 20;

    static void bind(ClassBinder<MovingPlatformPivot>& b);

    double get_radius() const { return radius; }
    void set_radius(double value);
    int get_count() const { return count; }
    void set_count(int value);

    void build_ring();
    std::vector<MovingPlatform*> get_platforms() const;
    int dot_count() const;

    double speed = 10.0;
    double offset = 0.0;
    double rot = 0.0;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    Node2D* container(const char* name);
    Vector2 platform_position(int i) const;

    double radius = 50;
    int count = 3;
    std::vector<ObjectId> platforms_;
    std::vector<ObjectId> dots_;
};

}  // namespace pello
