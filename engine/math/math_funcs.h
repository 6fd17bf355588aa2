#pragma once
// Scalar helpers shared by every module. Game code works in pixels with y pointing down.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pello {

// Positions and velocities are doubles: the player's figures are stated to four
// decimals after hundreds of steps, and doubles keep rounding far below that.
using real_t = double;

inline constexpr real_t PI = 3.14159265358979323846;
inline constexpr real_t TAU = 2.0 * PI;
// Comparisons of lengths and angles treat differences below this as zero.
inline constexpr real_t CMP_EPSILON = 0.00001;

constexpr real_t deg_to_rad(real_t deg) { return deg * (PI / 180.0); }
constexpr real_t rad_to_deg(real_t rad) { return rad * (180.0 / PI); }

template <typename T>
constexpr T lerp(T from, T to, real_t weight) { return from + (to - from) * weight; }

constexpr real_t inverse_lerp(real_t from, real_t to, real_t value) {
    return (value - from) / (to - from);
}

template <typename T>
constexpr T clamp(T value, T lo, T hi) { return value < lo ? lo : (value > hi ? hi : value); }

constexpr real_t sign(real_t v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

inline bool is_equal_approx(real_t a, real_t b) {
    if (a == b) return true;
    real_t tolerance = CMP_EPSILON * std::abs(a);
    if (tolerance < CMP_EPSILON) tolerance = CMP_EPSILON;
    return std::abs(a - b) < tolerance;
}

inline bool is_zero_approx(real_t v) { return std::abs(v) < CMP_EPSILON; }

// Moves `from` toward `to` by at most `delta`.
inline real_t move_toward(real_t from, real_t to, real_t delta) {
    return std::abs(to - from) <= delta ? to : from + sign(to - from) * delta;
}

// Remainder with the sign of the divisor, as wrapping an angle or a tile index wants.
inline real_t fposmod(real_t x, real_t y) {
    real_t value = std::fmod(x, y);
    if ((value < 0 && y > 0) || (value > 0 && y < 0)) value += y;
    return value;
}

inline int64_t posmod(int64_t x, int64_t y) {
    int64_t value = x % y;
    if ((value < 0 && y > 0) || (value > 0 && y < 0)) value += y;
    return value;
}

// Wraps an angle into [-PI, PI).
inline real_t wrap_angle(real_t a) { return fposmod(a + PI, TAU) - PI; }

inline real_t lerp_angle(real_t from, real_t to, real_t weight) {
    real_t difference = std::fmod(to - from, TAU);
    real_t distance = std::fmod(2.0 * difference, TAU) - difference;
    return from + distance * weight;
}

// Rounds half away from zero, the rounding the level formats and the HUD use.
inline real_t round_half_away(real_t v) { return std::round(v); }

inline real_t snapped(real_t value, real_t step) {
    return step != 0 ? std::floor(value / step + 0.5) * step : value;
}

// Converts a linear amplitude to decibels and back; the mixer's volumes are in dB.
inline real_t linear_to_db(real_t linear) { return linear > 0 ? 20.0 * std::log10(linear) : -80.0; }
inline real_t db_to_linear(real_t db) { return std::pow(10.0, db / 20.0); }

}  // namespace pello
