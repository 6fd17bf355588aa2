/*
 * Turns a body's passage through the surface into waves on a WaterSurface. The speed and area
 * factors size a first pair of waves in start, and repeated calls to step then add lower pairs
 * from the same point until the left wave is gone. The waves belong to the surface and are looked
 * up by id each time, because adding a wave can move the others in memory.
 */
#include "game/classes/water/water_impact.h"

#include <algorithm>
#include <cmath>

#include "game/classes/water/water_surface.h"

namespace pello {

WaterImpact::SplashSize WaterImpact::splash_size(double speed) {
    if (speed > 10) return SplashSize::BIG;
    if (speed > 5) return SplashSize::MEDIUM;
    return SplashSize::SMALL;
}

// The extents are half sizes: 6 by 14.5 gives 4 * 6 * 14.5 = 348, a factor of 1.
double WaterImpact::area_factor(Vector2 extents) { return 4 * extents.x * extents.y / PLAYER_SHAPE_AREA; }

double WaterImpact::height_factor(double speed, double area) { return std::sqrt(std::max(speed, 0.0)) / 4 * area; }

double WaterImpact::speed_factor(double speed, double area) { return std::sqrt(3 * std::max(speed, 0.0)) / 2 * area; }

WaterImpact WaterImpact::start(WaterSurface& surface, Vector2 point, double speed, bool leaving, double area) {
    double s = leaving ? speed / 2 : speed;
    WaterImpact impact;
    impact.point_ = point;
    impact.wave_height_ = WAVE_HEIGHT * height_factor(s, area);
    impact.wave_speed_ = WAVE_SPEED * speed_factor(s, area);
    impact.right_wave_ = surface.create_wave(point, impact.wave_speed_);
    if (WaterWave* w = surface.find_wave(impact.right_wave_)) w->height = impact.wave_height_;
    impact.left_wave_ = surface.create_wave(point, impact.wave_speed_);
    if (WaterWave* w = surface.find_wave(impact.left_wave_)) {
        w->height = impact.wave_height_;
        w->direction = -1;
    }
    return impact;
}

bool WaterImpact::step(WaterSurface& surface) {
    const WaterWave* left = surface.find_wave(left_wave_);
    // Without a surface both ids are 0, which no wave carries, so the sequence ends on its first
    // step.
    if (!left || left->height < TRAIL_MIN_HEIGHT) return false;
    if (left->travelled_distance < next_mark_) return true;
    next_mark_ += TRAIL_SPACING;
    int m = ++marks_;
    double height = wave_height_ / m;
    if (WaterWave* w = surface.find_wave(surface.create_wave(point_, wave_speed_))) {
        w->height = height;
        w->height_direction = -1;
    }
    if (WaterWave* w = surface.find_wave(surface.create_wave(point_, wave_speed_))) {
        w->height = height;
        w->direction = -1;
        w->height_direction = m % 2 == 1 ? -1 : 1;
    }
    return true;
}

}  // namespace pello
