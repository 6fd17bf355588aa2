/*
 * Gives points, directions and sizes as plain values: arithmetic returns a new vector, while the
 * compound assignments change one in place. The geometry is built on dot, cross and squared
 * length, with a root or trigonometry taken where a length or an angle is needed. With y pointing
 * down the screen, positive angles turn clockwise. The whole-number type converts from reals by
 * dropping fractions, and both types have equality, an order and a hash, so either can key a map
 * or a set.
 */
#pragma once
// 2D vector of reals, and its whole-number twin for grids and sizes.

#include <cmath>
#include <functional>
#include <ostream>

#include "engine/math/math_funcs.h"

namespace pello {

struct Vector2 {
    real_t x = 0;
    real_t y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(real_t x_, real_t y_) : x(x_), y(y_) {}

    static Vector2 from_angle(real_t angle) { return {std::cos(angle), std::sin(angle)}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(Vector2 o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator*(real_t s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(real_t s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(Vector2 o) { x *= o.x; y *= o.y; return *this; }
    constexpr Vector2& operator*=(real_t s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(real_t s) { x /= s; y /= s; return *this; }
    // Exact comparison of both fields; values that went through rounding should be compared with
    // is_equal_approx.
    constexpr bool operator==(const Vector2&) const = default;
    // Lexicographic order, so vectors can key ordered maps and be sorted.
    constexpr bool operator<(Vector2 o) const { return x == o.x ? y < o.y : x < o.x; }

    constexpr real_t dot(Vector2 o) const { return x * o.x + y * o.y; }
    // z of the 3D cross product; positive when `o` is clockwise of this on screen (y down).
    constexpr real_t cross(Vector2 o) const { return x * o.y - y * o.x; }
    constexpr real_t length_squared() const { return x * x + y * y; }
    real_t length() const { return std::sqrt(length_squared()); }
    real_t distance_to(Vector2 o) const { return (o - *this).length(); }
    constexpr real_t distance_squared_to(Vector2 o) const { return (o - *this).length_squared(); }
    real_t angle() const { return std::atan2(y, x); }
    // Signed turn from this to `o`, within -pi to pi. Neither vector needs unit length, since
    // atan2 uses just the ratio and signs: (1, 0) to (0, 5) gives cross 5 and dot 0, so pi/2.
    real_t angle_to(Vector2 o) const { return std::atan2(cross(o), dot(o)); }
    real_t angle_to_point(Vector2 o) const { return (o - *this).angle(); }

    Vector2 normalized() const {
        real_t l = length();
        return l == 0 ? Vector2{} : Vector2{x / l, y / l};
    }
    // Compares the squared length with 1, which saves the root.
    bool is_normalized() const { return pello::is_equal_approx(length_squared(), 1.0); }
    Vector2 rotated(real_t a) const {
        real_t c = std::cos(a), s = std::sin(a);
        return {x * c - y * s, x * s + y * c};
    }
    // A quarter turn counter-clockwise on screen: (1, 0) becomes (0, -1).
    constexpr Vector2 orthogonal() const { return {y, -x}; }
    Vector2 abs() const { return {std::abs(x), std::abs(y)}; }
    Vector2 floor() const { return {std::floor(x), std::floor(y)}; }
    Vector2 ceil() const { return {std::ceil(x), std::ceil(y)}; }
    Vector2 round() const { return {std::round(x), std::round(y)}; }
    Vector2 sign() const { return {pello::sign(x), pello::sign(y)}; }
    // Shortens but never lengthens: (3, 4) limited to 2.5 is scaled by 2.5 / 5 to (1.5, 2).
    Vector2 clamped(real_t max_length) const {
        real_t l = length();
        return l > max_length && l > 0 ? *this * (max_length / l) : *this;
    }
    // `w` is not clamped, so 1.5 carries on past the target: from 10 to 20 gives 25.
    constexpr Vector2 lerp(Vector2 to, real_t w) const { return {x + (to.x - x) * w, y + (to.y - y) * w}; }
    // Lands exactly on `to` instead of overshooting: from (0, 0) to (10, 0), a delta of 3 gives
    // (3, 0) and 12 gives (10, 0). The epsilon test also keeps the division away from a near-zero
    // distance.
    Vector2 move_toward(Vector2 to, real_t delta) const {
        Vector2 d = to - *this;
        real_t l = d.length();
        return l <= delta || l < CMP_EPSILON ? to : *this + d / l * delta;
    }
    // Component of this along the line through the origin with direction `n` removed.
    constexpr Vector2 slide(Vector2 n) const { return *this - n * dot(n); }
    // Turns back the part along `n` and keeps the rest. `n` must have unit length: (3, 4) against
    // (0, -1) has dot -4, reflect gives (-3, 4), and the result is (3, -4).
    constexpr Vector2 bounce(Vector2 n) const { return -reflect(n); }
    constexpr Vector2 reflect(Vector2 n) const { return n * (2.0 * dot(n)) - *this; }
    // Dividing by the squared length lets `to` have any length except zero.
    constexpr Vector2 project(Vector2 to) const { return to * (dot(to) / to.length_squared()); }
    bool is_equal_approx(Vector2 o) const { return pello::is_equal_approx(x, o.x) && pello::is_equal_approx(y, o.y); }
    bool is_zero_approx() const { return pello::is_zero_approx(x) && pello::is_zero_approx(y); }
};

constexpr Vector2 operator*(real_t s, Vector2 v) { return v * s; }

inline std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }

struct Vector2i {
    int x = 0;
    int y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int x_, int y_) : x(x_), y(y_) {}
    // The cast cuts toward zero, so -0.5 and 0.5 both land in 0; apply floor() first when grid
    // cells continue below zero.
    explicit Vector2i(Vector2 v) : x(static_cast<int>(v.x)), y(static_cast<int>(v.y)) {}

    constexpr Vector2i operator+(Vector2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2i operator-(Vector2i o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2i operator*(int s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2i&) const = default;
    constexpr bool operator<(Vector2i o) const { return x == o.x ? y < o.y : x < o.x; }
    constexpr Vector2 to_vector2() const { return {static_cast<real_t>(x), static_cast<real_t>(y)}; }
};

inline std::ostream& operator<<(std::ostream& os, Vector2i v) { return os << '(' << v.x << ", " << v.y << ')'; }

}  // namespace pello

template <>
struct std::hash<pello::Vector2> {
    size_t operator()(const pello::Vector2& v) const noexcept {
        size_t h = std::hash<double>{}(v.x);
        // Mixing shifted copies of the first hash into the second makes the order of the fields
        // count, so (1, 2) and (2, 1) do not collide merely by being swapped.
        return h ^ (std::hash<double>{}(v.y) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};

template <>
struct std::hash<pello::Vector2i> {
    size_t operator()(const pello::Vector2i& v) const noexcept {
        // Packs x into the high 32 bits and y into the low ones. The unsigned cast stops a
        // negative y from spreading its sign over x: (1, -1) packs to 0x1FFFFFFFF.
        return std::hash<long long>{}((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
    }
};
