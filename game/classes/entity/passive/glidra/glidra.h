#pragma once
// Glidra: a harmless bird that glides across the level in long rising flaps and short dives,
// carries the player who stands on it, and starts again from the edge it came from once it
// has been out of the level's view for a while.
//
// Without riders it flaps upward for TIME_UP steps (switching on the picture's frame 2, so
// the wings are up as it dives), then swoops down for TIME_DOWN steps. With riders it stops
// climbing and sinks slowly forward, moving its riders by the same step. Its reset point is
// where a line drawn backward from its start leaves the camera area grown by RESET_MARGIN;
// after RESET_STEPS outside that outline it jumps there. A solid moved by position.

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/vector2.h"
#include "engine/physics/static_body_2d.h"
#include "game/classes/misc/mover.h"

namespace pello {

class AnimatedSprite;
class RideArea;

class Glidra : public StaticBody2D, public Mover {
    PELLO_CLASS(Glidra, StaticBody2D)
public:
    static constexpr int TIME_UP = 469;
    static constexpr int TIME_DOWN = 84;
    // How far outside the camera area the bird may fly before it counts as gone, pixels.
    static constexpr double RESET_MARGIN = 224;
    static constexpr int RESET_STEPS = 90;
    // The player's time base (32 steps a second) in our 60.
    static constexpr double TIME_SCALE = 32.0 / 60.0;
    // Sinking speed with riders and diving speed, pixels per step.
    static constexpr double RIDDEN_SINK = 0.36;
    static constexpr double SWOOP_SINK = 0.8;

    static void bind(ClassBinder<Glidra>& b);

    bool get_disabled() const { return disabled; }
    void set_disabled(bool value);
    bool get_mirror() const { return mirror; }
    void set_mirror(bool value) { mirror = value; }
    RideArea* ride_area() const;
    // `points` grown outward by `by` pixels (mitred corners).
    static std::vector<Vector2> grow_outline(const std::vector<Vector2>& points, double by);

    Vector2 vel;
    Vector2 get_vel() const override { return vel; }
    void set_vel(Vector2 v) override { vel = v; }
    Vector2 reset_position;
    std::vector<Vector2> camera_polygon;
    int time_count = 0;
    int reset_timer = RESET_STEPS;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    AnimatedSprite* picture() const;
    void apply_disabled();
    void find_reset_position();
    void glide_step(double f);
    void reset_step();

    bool disabled = false;
    bool mirror = false;
    Random rng_;
};

}  // namespace pello
