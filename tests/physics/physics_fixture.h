#pragma once
// Small worlds for the physics tests: terrain from outlines and a player-sized walker that
// moves the way the player's step does (gravity, floor snap, stop on slope).

#include <cmath>
#include <vector>

#include "engine/physics/convex_decomposition.h"
#include "engine/physics/kinematic_motion.h"
#include "engine/physics/physics_space.h"

namespace pello::test {

inline constexpr real_t STEP = 1.0 / 60.0;
inline const Vector2 PLAYER_EXTENTS{6, 14.5};
inline constexpr real_t GRAVITY_PER_STEP = 0.2165;  // the player's first airborne step
inline constexpr real_t WALK_PER_STEP = 3.43;

// A static body whose shapes are the convex pieces of the outline.
inline PhysicsHandle add_solid(PhysicsSpace& space, const std::vector<Vector2>& outline, uint32_t layer = 1) {
    PhysicsHandle h = space.create(ObjectKind::STATIC_BODY);
    space.set_layer(h, layer);
    std::vector<std::vector<Vector2>> pieces;
    if (ConvexDecomposition::decompose(outline, pieces)) {
        for (const auto& p : pieces) space.add_shape(h, PhysicsShape::convex_polygon(p));
    } else {
        space.add_shape(h, PhysicsShape::polyline_loop(outline));
    }
    return h;
}

inline PhysicsHandle add_box(PhysicsSpace& space, Vector2 center, Vector2 extents, ObjectKind kind = ObjectKind::STATIC_BODY) {
    PhysicsHandle h = space.create(kind);
    space.add_shape(h, PhysicsShape::rectangle(extents));
    space.set_transform(h, Transform2D::translation(center));
    return h;
}

// Ground surface y = 0 from x0 to x1, filled down to y = depth.
inline std::vector<Vector2> flat_ground(real_t x0, real_t x1, real_t depth = 50) {
    return {{x0, 0}, {x1, 0}, {x1, depth}, {x0, depth}};
}

struct Walker {
    PhysicsSpace& space;
    PhysicsHandle body;
    KinematicMotion motion;
    Vector2 vel;  // pixels per step
    KinematicMotion::SlideOptions options{{0, -1}, true, 4, deg_to_rad(45.0), true, {}};
    real_t snap_length = 4;

    // The body's feet at `feet` (bottom centre of the box).
    Walker(PhysicsSpace& s, Vector2 feet, Vector2 extents = PLAYER_EXTENTS)
        : space(s), body(s.create(ObjectKind::KINEMATIC_BODY)) {
        space.add_shape(body, PhysicsShape::rectangle(extents));
        space.set_transform(body, Transform2D::translation(feet - Vector2{0, extents.y}));
        half_height = extents.y;
    }
    Vector2 position() const { return space.get_transform(body).origin; }
    Vector2 feet() const { return position() + Vector2{0, half_height}; }
    void place_feet(Vector2 feet) { space.set_transform(body, Transform2D::translation(feet - Vector2{0, half_height})); }

    // One player-like step: vertical speed reset on the floor, gravity, walk, move.
    Vector2 step(real_t walk_x, bool jump = false, real_t jump_speed = 6) {
        bool grounded = motion.is_on_floor();
        if (grounded) vel.y = 0;
        vel.y = std::min(vel.y + GRAVITY_PER_STEP, 8.36);
        vel.x = walk_x;
        if (jump) vel.y = -jump_speed;
        Vector2 snap = grounded && !jump ? Vector2{0, snap_length} : Vector2{};
        Vector2 before = position();
        vel = motion.move_and_slide_with_snap(space, body, vel * 60.0, snap, STEP, options) / 60.0;
        space.step(STEP);
        return position() - before;
    }
    // Steps until the body is on the floor (at most `limit` steps); false if it never lands.
    bool land(int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            step(0);
            if (motion.is_on_floor()) return true;
        }
        return false;
    }

    real_t half_height = 0;
};

}  // namespace pello::test
