#pragma once
// LogFall: a log that shakes, then falls, once something stands on it.
//
// The first rider starts the fall and the ride area goes (it is needed no more). For
// `wait_time` steps the picture shakes by up to a pixel; then the log falls under GRAVITY up
// to MAX_SPEED, still solid so the rider falls with it. After `lifetime` steps of falling it
// stops being solid and fades out; it removes itself when faded or off screen. Water makes it
// non-solid at once (its `WaterCheck` part). The shake draws from the log's own generator,
// seeded from its position, so a room plays the same every time.

#include "engine/core/random.h"
#include "engine/math/vector2.h"
#include "engine/physics/static_body_2d.h"
#include "game/classes/misc/mover.h"

namespace pello {

class Node2D;
class RideArea;

class LogFall : public StaticBody2D, public Mover {
    PELLO_CLASS(LogFall, StaticBody2D)
public:
    // Pixels per step added to the fall speed each step.
    static constexpr double GRAVITY = 0.17;
    // Greatest fall speed, pixels per step.
    static constexpr double MAX_SPEED = 4;
    // The shake's reach: offsets from -1 to 1 pixel (random integers below JITTER + 1, less 1).
    static constexpr int JITTER = 2;
    // Opacity lost per step once the lifetime is over.
    static constexpr double FADE_STEP = 0.125;
    // How far outside the view the log must be to count as off screen, pixels.
    static constexpr double SCREEN_MARGIN = 64;

    static void bind(ClassBinder<LogFall>& b);

    bool get_disabled() const { return disabled; }
    void set_disabled(bool value);
    void _on_WaterCheck_area_entered(Object* area);
    bool is_on_screen() const;

    int wait_time = 60;
    int lifetime = 60;
    Vector2 vel;
    Vector2 get_vel() const override { return vel; }
    void set_vel(Vector2 v) override { vel = v; }
    bool falling = false;
    int time_falling = 0;
    Random rng;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void apply_disabled();
    Node2D* picture() const;
    RideArea* ride_area() const;

    bool disabled = false;
};

}  // namespace pello
