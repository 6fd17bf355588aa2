#pragma once
// RotatingBlock: a square solid that turns by `interval` degrees every `wait` steps, `speed`
// degrees a step, taking its riders around its centre with it.
//
// The step counter `timer` starts at `time_offset`; when it reaches `wait` a turn starts.
// A turn ends when the rotation has passed `total_interval` + `interval`; the rotation is
// then snapped to the new `total_interval` so rounding never adds up over many turns.
//
// The picture is nine sprites (middle, four edges, four corners) cut from a fill image and a
// case image, laid out by `set_size`; the collision rectangle and the ride shape (2 pixels
// larger all round) follow the size too. All parts are made here when the scene lacks them,
// so a block needs nothing in a room file but its fields.

#include <memory>

#include "engine/math/vector2.h"
#include "engine/physics/static_body_2d.h"

namespace pello {

class RectangleShape2D;
class RideArea;
class Sprite;

class RotatingBlock : public StaticBody2D {
    PELLO_CLASS(RotatingBlock, StaticBody2D)
public:
    enum Type : int { NORMAL = 1, GHOST = 2 };
    // Side of the case border and of the corner pieces, pixels.
    static constexpr double CASE_WIDTH = 4;
    // How far the ride shape reaches past the block on every side, pixels.
    static constexpr double RIDE_MARGIN = 2;

    RotatingBlock();
    static void bind(ClassBinder<RotatingBlock>& b);

    Vector2 get_size() const { return size; }
    void set_size(Vector2 value);
    int get_type() const { return type; }
    void set_type(int value);
    bool get_disabled() const { return disabled; }
    void set_disabled(bool value);
    RideArea* ride_area() const;

    double speed = 1;
    int wait = 120;
    int time_offset = 0;
    double interval = 90;
    double angle_offset = 0;
    int timer = 0;
    bool turning = false;
    double total_interval = 0;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    Sprite* part(const char* name);
    void turn_riders(double degrees);

    Vector2 size{64, 64};
    int type = NORMAL;
    bool disabled = false;
    std::shared_ptr<RectangleShape2D> collision_box_;
    std::shared_ptr<RectangleShape2D> ride_box_;
};

}  // namespace pello
