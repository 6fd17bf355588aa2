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

// Dive, crouch and slide.
// The speed, in 32-step units, that an air dive pushes toward; faster bodies are braked.
inline constexpr double DIVE_VEL = 35 * FPS_MOD;
// While the dive timer runs, "pound" turns the dive downward instead of starting a pound.
inline constexpr int GP_DIVE_TIME = 6;
inline constexpr int DIVE_RESET_TIME = 8;
inline constexpr int CROUCH_RESET_TIME = 8;
// At or below this horizontal speed "dive" on the ground crouches instead of sliding.
inline constexpr double CROUCH_SPEED = 0.5;

// Spin and ground pound.
inline constexpr int SPIN_TIME = 30;
// A spin does not start while rising faster than this (upward is negative).
inline constexpr double SPIN_RISE_LIMIT = -3.3 * FPS_MOD;
inline constexpr int POUND_TIME_TO_FALL = 18;
inline constexpr int POUND_HANG_TIME = 9;
inline constexpr int POUND_SPIN_DURATION = POUND_TIME_TO_FALL - POUND_HANG_TIME;
// Blend between linear and square-root progress of the pound's somersault.
inline constexpr double POUND_SPIN_SMOOTHING = 0.5;
inline constexpr double POUND_FALL_VEL = 8;
// Added to the gravity target instead of GRAV during the pound's fall.
inline constexpr double POUND_GRAV = 0.814;
inline constexpr int POUND_LAND_START = 15;
// The landing count at which the impact happens; also the scale of the shake.
inline constexpr int POUND_LAND_DURATION = 12;
inline constexpr double POUND_SHAKE_INITIAL = 4;
// The dive turned downward by "pound": 36 degrees below the horizontal.
inline constexpr double POUND_DIVE_ANGLE = PI / 5;
// The landing stars appear this far below the character sprite.
inline constexpr double POUND_EFFECT_DROP = 11;
inline constexpr const char* GROUND_POUND_EFFECT_SCENE = "classes/player/ground_pound_effect";

// Swimming.
inline constexpr double SWIM_STROKE_VEL = 4.25;
inline constexpr double SPIN_STROKE_BOOST = 1.5;
inline constexpr double SPIN_STROKE_CAP = 8;
inline constexpr double SINK_PUSH = 0.125;
inline constexpr double WATER_EXIT_HOP = 3;
inline constexpr double WATER_SPIN_LIFT = 2;

// Water pack.
inline constexpr double AQUAPAK_FULL = 100;
// A full tank of water.
inline constexpr double WATER_FULL = 100;
// Pressure spent per step of hovering: a full pressure lasts 125 steps.
inline constexpr double HOVER_PRESSURE_COST = 1.5 * FPS_MOD;
// Water spent per step of hovering: a full tank lasts about 45 seconds.
inline constexpr double HOVER_WATER_COST = 0.07 * FPS_MOD;
// Pressure below this counts as none: repeated subtraction leaves rounding crumbs.
inline constexpr double PRESSURE_EPSILON = 1e-9;
// The kick of the first hover step at full pressure.
inline constexpr double HOVER_KICK = 2;
inline constexpr double HOVER_WATER_LIFT = 0.75;
// Charging steps before the rocket blasts: the 27th step.
inline constexpr double ROCKET_CHARGE_TIME = 14 / FPS_MOD;
inline constexpr double ROCKET_BLAST = 15.3;
inline constexpr double ROCKET_WATER_COST = 5;

// Health.
inline constexpr int MAX_HP = 8;
inline constexpr int INVULN_TIME = 180;
inline constexpr int HURT_TIME = 30;
inline constexpr int INVULN_FLASH_PERIOD = 10;

}  // namespace pello::player
