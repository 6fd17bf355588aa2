#pragma once
// KinematicBody2D: a body moved by code, with the slide-and-snap motion of kinematic_motion.h
// (see docs/physics.md). Velocities are in pixels per second; each move covers one fixed
// physics step. Moving it by setting its position also works (a camera proxy): it then
// reports the velocity of that displacement to bodies standing on it.

#include "engine/physics/kinematic_motion.h"
#include "engine/physics/physics_body_2d.h"

namespace pello {

class KinematicBody2D : public PhysicsBody2D {
    PELLO_CLASS(KinematicBody2D, PhysicsBody2D)

public:
    KinematicBody2D() : PhysicsBody2D(ObjectKind::KINEMATIC_BODY) {}
    static void bind(ClassBinder<KinematicBody2D>& b);

    Vector2 move_and_slide(Vector2 linear_velocity, Vector2 up_direction = {}, bool stop_on_slope = false,
                           int max_slides = physics::DEFAULT_MAX_SLIDES,
                           real_t floor_max_angle = physics::DEFAULT_FLOOR_MAX_ANGLE, bool infinite_inertia = true);
    Vector2 move_and_slide_with_snap(Vector2 linear_velocity, Vector2 snap, Vector2 up_direction = {},
                                     bool stop_on_slope = false, int max_slides = physics::DEFAULT_MAX_SLIDES,
                                     real_t floor_max_angle = physics::DEFAULT_FLOOR_MAX_ANGLE,
                                     bool infinite_inertia = true);
    // Moves by `motion` (pixels) up to the first hit; `collision` receives it.
    bool move_and_collide(Vector2 motion, KinematicCollision* collision = nullptr, bool infinite_inertia = true,
                          bool test_only = false);
    bool test_move(const Transform2D& from, Vector2 motion, bool infinite_inertia = true);

    bool is_on_floor() const { return motion_.is_on_floor(); }
    bool is_on_wall() const { return motion_.is_on_wall(); }
    bool is_on_ceiling() const { return motion_.is_on_ceiling(); }
    Vector2 get_floor_normal() const { return motion_.get_floor_normal(); }
    Vector2 get_floor_velocity() const { return motion_.get_floor_velocity(); }
    int get_slide_count() const { return motion_.get_slide_count(); }
    const KinematicCollision& get_slide_collision(int index) const { return motion_.get_slide_collision(index); }

    real_t get_safe_margin() const { return motion_.safe_margin; }
    void set_safe_margin(real_t margin) { motion_.safe_margin = margin; }
    KinematicMotion::PlatformLeave get_platform_on_leave() const { return motion_.platform_on_leave; }
    void set_platform_on_leave(KinematicMotion::PlatformLeave mode) { motion_.platform_on_leave = mode; }

private:
    bool ready_to_move(const char* where) const;

    KinematicMotion motion_;
};

}  // namespace pello
