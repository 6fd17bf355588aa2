#pragma once
// The player's time base and tuning constants. Most figures were tuned for a clock of 32
// steps per second; FPS_MOD scales them to the 60-step physics clock, so a constant written
// "n x FPS_MOD" is that product.

#include <cmath>

#include "engine/math/math_funcs.h"
#include "engine/math/vector2.h"

namespace pello::player {

inline constexpr double FPS_MOD = 32.0 / 60.0;

// Moves `value` toward 0: in 32-step units, subtracts `amount` from its magnitude (never
// below 0) and divides by `divisor`. Never crosses 0.
inline double resist(double value, double amount, double divisor) {
    double v = value / FPS_MOD;
    double magnitude = std::max(std::abs(v) - amount, 0.0) / divisor;
    return std::copysign(magnitude, v) * FPS_MOD;
}

// Body.
inline constexpr double GRAV = FPS_MOD;
inline constexpr double WALK_ACCEL = 1.1 * FPS_MOD;
inline constexpr double AIR_ACCEL = 5.0 * FPS_MOD;
inline constexpr double AIR_SPEED_CAP = 20.0 * FPS_MOD;
inline constexpr double WALL_BOUNCE = 0.19;
inline constexpr int GROUND_FAILSAFE_THRESHOLD = 10;
// Bits 16 to 23 of a solid's collision layer carry its terrain kind.
inline constexpr unsigned TERRAIN_MASK = 16711680u;
// Held jump: subtracted from vel.y while the jump is held up.
inline constexpr double JUMP_HOLD = GRAV * FPS_MOD * FPS_MOD * FPS_MOD;
// Floor snap while grounded, pixels straight down.
inline constexpr double SNAP_LENGTH = 4;
inline constexpr int MAX_SLIDES = 4;
inline constexpr double FLOOR_MAX_ANGLE = deg_to_rad(45);
// The slope re-move allows slightly steeper floors so a slope just re-measured still counts.
inline constexpr double FLOOR_MAX_ANGLE_REMOVE = deg_to_rad(47);

// Hit boxes: centre and half-size.
inline constexpr Vector2 HITBOX_STANDING_CENTRE = {0, 1.5};
inline constexpr Vector2 HITBOX_STANDING_EXTENTS = {6, 14.5};
inline constexpr Vector2 HITBOX_SMALL_CENTRE = {0, 10};
inline constexpr Vector2 HITBOX_SMALL_EXTENTS = {6, 6};

// Jumps.
inline constexpr double JUMP_VEL_1 = 10 * FPS_MOD;
inline constexpr double JUMP_VEL_2 = 12.5 * FPS_MOD;
inline constexpr double JUMP_VEL_3 = 15 * FPS_MOD;
inline constexpr int DOUBLE_JUMP_TIME = 8;
inline constexpr double TRIPLE_JUMP_DEADZONE = 2.0 * FPS_MOD;
inline constexpr int TRIPLE_FLIP_TIME = 54;
inline constexpr int BACKFLIP_FLIP_TIME = 36;
inline constexpr int ROLLOUT_TIME = 18;
inline constexpr int COYOTE_TIME = 5;
inline constexpr int JUMP_VARY_TIME = 13;
inline constexpr int JUMP_BUFFER_TIME = 6;
inline constexpr int BOUNCE_TIME = 12;
// The take-off lift: a jump first moves the body this far straight up.
inline constexpr double JUMP_LIFT = 3;
inline constexpr Vector2 TRIPLE_JUMP_ORIGIN_OFFSET_START = {-2, -4};
inline constexpr Vector2 TRIPLE_JUMP_ORIGIN_OFFSET = {1, -2};
inline constexpr Vector2 TRIPLE_JUMP_ORIGIN_OFFSET_FAST = {-1, -6};

// Health.
inline constexpr int MAX_HP = 8;
inline constexpr int INVULN_TIME = 180;
inline constexpr int HURT_TIME = 30;
inline constexpr int INVULN_FLASH_PERIOD = 10;

}  // namespace pello::player
