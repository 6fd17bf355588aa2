#pragma once
// The benchmark's walker scene, shared by the step benchmark and the scene hash tool.
//
// The level: 20,000 px of filled terrain outlines (hills, ledges, gaps over a lower floor,
// walls at both ends), cut into convex pieces. Each walker is a player-sized box (half-size
// 6 x 14.5) under gravity, walking at 3.4 px per step with a 4 px floor snap, turning round
// at walls, and carries a 16 x 16 monitoring area that sees the other walkers.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/convex_decomposition.h"
#include "engine/physics/kinematic_motion.h"
#include "engine/physics/physics_space.h"

namespace pello::bench {

inline constexpr real_t STEP = 1.0 / 60.0;
inline constexpr real_t LEVEL_LENGTH = 20000;
inline constexpr real_t CHUNK = 250;
inline constexpr uint32_t TERRAIN = 1u << 0;
inline constexpr uint32_t WALKERS = 1u << 1;

inline void add_outline(PhysicsSpace& space, const std::vector<Vector2>& outline) {
    PhysicsHandle h = space.create(ObjectKind::STATIC_BODY);
    space.set_layer(h, TERRAIN);
    std::vector<std::vector<Vector2>> pieces;
    if (ConvexDecomposition::decompose(outline, pieces)) {
        for (const auto& p : pieces) space.add_shape(h, PhysicsShape::convex_polygon(p));
    } else {
        space.add_shape(h, PhysicsShape::polyline_loop(outline));
    }
}

// Surface height of the hills (y down); chunks with index % 7 == 3 are gaps, % 5 == 1 ledges.
inline real_t surface(real_t x) { return -40 * std::sin(x / 310.0) - 25 * std::sin(x / 97.0); }

inline void build_level(PhysicsSpace& space, int& shapes) {
    int chunk = 0;
    for (real_t x0 = 0; x0 < LEVEL_LENGTH; x0 += CHUNK, ++chunk) {
        if (chunk % 7 == 3) continue;
        std::vector<Vector2> outline;
        real_t ledge = chunk % 5 == 1 ? -30 : 0;
        for (real_t x = x0; x <= x0 + CHUNK + 1e-9; x += 12.5) outline.push_back({x, surface(x) + ledge});
        outline.push_back({x0 + CHUNK, 200});
        outline.push_back({x0, 200});
        add_outline(space, outline);
    }
    // The floor under the gaps, and the end walls.
    add_outline(space, {{-50, 300}, {LEVEL_LENGTH + 50, 300}, {LEVEL_LENGTH + 50, 340}, {-50, 340}});
    add_outline(space, {{-50, -600}, {0, -600}, {0, 300}, {-50, 300}});
    add_outline(space, {{LEVEL_LENGTH, -600}, {LEVEL_LENGTH + 50, -600}, {LEVEL_LENGTH + 50, 300}, {LEVEL_LENGTH, 300}});
    shapes = 0;
    for (const ShapeResult& r : space.intersect_rect({-100, -1000, LEVEL_LENGTH + 200, 2000}, 1 << 20)) {
        (void)r;
        ++shapes;
    }
}

struct Walker {
    PhysicsHandle body;
    PhysicsHandle area;
    KinematicMotion motion;
    Vector2 vel;
    real_t direction = 1;
};

struct Scene {
    PhysicsSpace space;
    std::vector<Walker> walkers;
    KinematicMotion::SlideOptions options{{0, -1}, true, 4, deg_to_rad(45.0), true, {}};
    int shapes = 0;

    explicit Scene(int count) {
        build_level(space, shapes);
        walkers.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Walker& w = walkers[static_cast<size_t>(i)];
            real_t x = 100 + (LEVEL_LENGTH - 200) * (count > 1 ? real_t(i) / (count - 1) : 0.5);
            w.body = space.create(ObjectKind::KINEMATIC_BODY);
            space.set_layer(w.body, WALKERS);
            space.set_mask(w.body, TERRAIN);
            space.add_shape(w.body, PhysicsShape::rectangle({6, 14.5}));
            space.set_transform(w.body, Transform2D::translation({x, -150}));
            w.area = space.create(ObjectKind::AREA);
            space.set_mask(w.area, WALKERS);
            space.add_shape(w.area, PhysicsShape::rectangle({8, 8}));
            w.direction = i % 2 ? 1 : -1;
        }
        for (int i = 0; i < 120; ++i) step();  // everyone lands and starts walking
    }

    // One physics step; `on_event`, if given, sees every area event in delivery order.
    template <typename OnEvent>
    void step(OnEvent&& on_event) {
        for (Walker& w : walkers) {
            bool grounded = w.motion.is_on_floor();
            if (grounded) w.vel.y = 0;
            w.vel.y = std::min(w.vel.y + 0.2165, 8.36);
            if (w.motion.is_on_wall()) w.direction = -w.direction;
            w.vel.x = 3.4 * w.direction;
            Vector2 snap = grounded ? Vector2{0, 4} : Vector2{};
            w.vel = w.motion.move_and_slide_with_snap(space, w.body, w.vel * 60.0, snap, STEP, options) / 60.0;
            space.set_transform(w.area, space.get_transform(w.body));
        }
        space.step(STEP);
        AreaEvent e;
        while (space.pop_event(e)) on_event(e);
    }
    void step() {
        step([](const AreaEvent&) {});
    }
};

}  // namespace pello::bench
