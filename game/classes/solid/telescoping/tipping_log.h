#pragma once
// TippingLog: a telescoping log on a pivot that tips under its riders and settles back level.
//
// The solid is the child `Rod` (with `Rod/RideArea`), set off from the pivot by
// `pivot_offset`. Each step every rider pushes the angular speed by its lever: the cosine of
// its angle from the log's direction times its distance over 8000, less on wider logs. A
// spring of 0.025 degrees a step pulls back once the tilt passes a degree, and both the tilt
// and the angular speed lose 1.25 % a step. Riders are then slid along the slope (downhill,
// by the tilt) and lifted or lowered with the log's swing.

#include "game/classes/solid/telescoping/telescoping.h"

namespace pello {

class RideArea;

class TippingLog : public Telescoping {
    PELLO_CLASS(TippingLog, Telescoping)
public:
    // Lever scale: distance in pixels over this, radians per step per rider.
    static constexpr double LEVER_SCALE = 8000;
    // Tilt beyond which the spring pulls back, and the pull, degrees (a step).
    static constexpr double SPRING_START_DEG = 1;
    static constexpr double SPRING_PULL_DEG = 0.025;
    // Share of the tilt and of the angular speed lost each step.
    static constexpr double DAMPING = 0.0125;
    // The rider's slide: pixels per second per degree of tilt (0.076 times the player's 32).
    static constexpr double SLIDE_PER_DEGREE = 0.076 * 32;
    static constexpr double SWING_SCALE = 32;

    TippingLog();
    static void bind(ClassBinder<TippingLog>& b);

    void set_width(int value) override;
    void set_disabled(bool value) override;
    double get_pivot_offset() const { return pivot_offset; }
    void set_pivot_offset(double value);
    RideArea* ride_area() const;

    double ang_vel = 0;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    double pivot_offset = 0;
};

}  // namespace pello
