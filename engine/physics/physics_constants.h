#pragma once
// Tuning constants of the physics layer. The player's figures (walking speed, jump heights,
// the slope re-move, the ground failsafe) were tuned against these values: change one only
// together with the tests that pin the motion down.

#include <cstdint>

#include "engine/math/math_funcs.h"

namespace pello::physics {

// Skin kept between a kinematic body and solids. Casts start in free space, yet a body resting
// one skin off the floor still sees the floor in its rest test.
inline constexpr real_t DEFAULT_SAFE_MARGIN = 0.08;

// Depenetration: at most this many passes, each removing this share of the remaining depth.
// A partial share keeps two contacts that see the same overlap from adding up into an overshoot.
inline constexpr int RECOVERY_PASSES = 4;
inline constexpr real_t RECOVERY_SHARE = 0.4;

// Halvings of the motion fraction in a cast: time of impact to 1/256 of the motion.
inline constexpr int CAST_BISECTION_STEPS = 8;

// Rest contacts shallower than this (or than the motion, if smaller) are grazes, not hits.
// Small enough that a body creeping along a slow floor still reports it.
inline constexpr real_t MIN_CONTACT_DEPTH = 0.005;

// Added to the floor angle, so that exactly 45 degrees is floor and rounding cannot flicker it.
inline constexpr real_t FLOOR_ANGLE_THRESHOLD = 0.01;

// Slack on the safe margin when deciding that recovery only nudged a body (stop on slope).
inline constexpr real_t MARGIN_PRECISION = 0.001;

// A velocity whose direction is within this of -up counts as pointing straight down.
inline constexpr real_t STRAIGHT_DOWN_TOLERANCE = 0.01;

inline constexpr int DEFAULT_MAX_SLIDES = 4;
inline constexpr real_t DEFAULT_FLOOR_MAX_ANGLE = deg_to_rad(45.0);

// How deep a body may already be in a one-way shape and still be pushed back out of its face.
inline constexpr real_t DEFAULT_ONE_WAY_MARGIN = 1.0;

// Moving proxies get boxes this much larger than their shapes, so small moves do not touch
// the broad phase tree.
inline constexpr real_t BROADPHASE_FAT_MARGIN = 4.0;
// A moving proxy that has to be reinserted is also stretched this many times its last
// displacement ahead, so a walker crossing the level touches the tree every few steps rather
// than every step. Only how often the tree changes depends on it, never a result.
inline constexpr real_t BROADPHASE_LOOKAHEAD = 4.0;
// ... but never further than this, so a teleport does not leave a huge box behind.
inline constexpr real_t BROADPHASE_LOOKAHEAD_MAX = 32.0;

// A motion test keeps the solids found around a body in a box this much larger than its
// own, and the body's later tests inside that box read the kept list instead of the grid.
// Only how often the grid is asked depends on it, never a result.
inline constexpr real_t NEARBY_REACH = 16.0;

inline constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

}  // namespace pello::physics
