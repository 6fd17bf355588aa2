#pragma once
// WaterImpact: what a body falling into (or sinking out of) the water does to its surface.
//
// The splash size follows the body's vertical speed s (pixels per step). Two waves leave the
// impact point, one each way, with height 16 * sqrt(s) / 4 and speed 128 * sqrt(3 s) / 2,
// both scaled by the body's area against the player's (348 square pixels); a body leaving
// the water makes them at half its speed. While the left wave lasts (height 1 or more), a
// pair of trailing waves follows each time it has travelled another 32 pixels: the m-th pair
// is 1/m as high, the right one a trough, the left one alternating trough and crest.

#include "engine/math/vector2.h"

namespace pello {

class WaterSurface;

class WaterImpact {
public:
    enum class SplashSize { SMALL = 0, MEDIUM = 1, BIG = 2 };

    // Area of the player's hit box (12 x 29 pixels): the player has area factor 1.
    static constexpr double PLAYER_SHAPE_AREA = 348;
    // Speed assumed for a body that has no `vel` of its own.
    static constexpr double DEFAULT_SPEED = 5;
    static constexpr double WAVE_HEIGHT = 16;
    static constexpr double WAVE_SPEED = 128;
    // Spacing of the trail marks along the left wave's path: one wave width.
    static constexpr double TRAIL_SPACING = 32;
    // The trail sequence stops once the left wave is lower than this.
    static constexpr double TRAIL_MIN_HEIGHT = 1;

    // Big above 10, medium above 5, else small.
    static SplashSize splash_size(double speed);
    // 4 * extents.x * extents.y / 348.
    static double area_factor(Vector2 extents);
    static double height_factor(double speed, double area_factor);
    static double speed_factor(double speed, double area_factor);

    // Sends the two first waves from `point` and returns the trail sequence that follows
    // them. `speed` is the body's (unhalved) vertical speed.
    static WaterImpact start(WaterSurface& surface, Vector2 point, double speed, bool leaving, double area_factor);

    // One frame of the trail sequence; false once it is over.
    bool step(WaterSurface& surface);

    double get_wave_height() const { return wave_height_; }
    int get_right_wave_id() const { return right_wave_; }
    int get_left_wave_id() const { return left_wave_; }

private:
    Vector2 point_;
    double wave_height_ = 0;
    double wave_speed_ = 0;
    int right_wave_ = 0;
    int left_wave_ = 0;
    double next_mark_ = TRAIL_SPACING;
    int marks_ = 0;
};

}  // namespace pello
