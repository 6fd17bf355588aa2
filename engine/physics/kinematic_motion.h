#pragma once
// Slide-and-snap motion of a kinematic body over a physics space (see docs/physics.md).
//
// One KinematicMotion belongs to one body and keeps what must carry from one move to the
// next: whether the body ended on the floor, the floor's normal, body and velocity, and the
// slide collisions of the last move. Nothing else is remembered, so a move repeated from a
// restored position gives the same result. Velocities are in pixels per second; the step time
// is passed in.

#include <vector>

#include "engine/physics/physics_space.h"

namespace pello {

class KinematicMotion {
public:
    // What a body leaving a moving floor keeps of the floor's velocity.
    enum class PlatformLeave { ADD_VELOCITY, ADD_UPWARD_VELOCITY, DO_NOTHING };

    struct SlideOptions {
        Vector2 up_direction;       // zero: every contact is a wall
        bool stop_on_slope = false;  // a body pushed straight down by gravity stays put on slopes
        int max_slides = physics::DEFAULT_MAX_SLIDES;
        real_t floor_max_angle = physics::DEFAULT_FLOOR_MAX_ANGLE;  // radians
        bool infinite_inertia = true;  // kept for callers; there are no rigid bodies to push
        std::vector<PhysicsHandle> exclude;  // bodies passed through (collision exceptions)
    };

    real_t safe_margin = physics::DEFAULT_SAFE_MARGIN;
    PlatformLeave platform_on_leave = PlatformLeave::ADD_VELOCITY;

    // Moves the body by `motion` until it hits something. With `test_only` nothing moves.
    // `cancel_sliding` keeps recovery from pushing a resting body along a slope.
    bool move_and_collide(PhysicsSpace& space, PhysicsHandle body, Vector2 motion, MotionResult& result,
                          bool test_only = false, bool cancel_sliding = false,
                          const std::vector<PhysicsHandle>& exclude = {});
    Vector2 move_and_slide(PhysicsSpace& space, PhysicsHandle body, Vector2 velocity, real_t delta,
                           const SlideOptions& options);
    // As move_and_slide, then keeps a body that was on the floor on it by testing `snap`.
    Vector2 move_and_slide_with_snap(PhysicsSpace& space, PhysicsHandle body, Vector2 velocity, Vector2 snap,
                                     real_t delta, const SlideOptions& options);
    // Whether moving from `from` by `motion` would hit something.
    bool test_move(const PhysicsSpace& space, PhysicsHandle body, const Transform2D& from, Vector2 motion,
                   MotionResult* result = nullptr) const;

    bool is_on_floor() const { return on_floor_; }
    bool is_on_wall() const { return on_wall_; }
    bool is_on_ceiling() const { return on_ceiling_; }
    Vector2 get_floor_normal() const { return floor_normal_; }
    Vector2 get_floor_velocity() const { return floor_velocity_; }
    PhysicsHandle get_floor_body() const { return floor_body_; }
    int get_slide_count() const { return static_cast<int>(slides_.size()); }
    // An empty record for an index out of range.
    const MotionResult& get_slide_collision(int index) const;
    // Forgets the floor (after a teleport, say), so the next move does not snap or ride.
    void reset();

private:
    // Whether `normal` lies within `max_angle` (and the threshold) of `up`.
    bool is_floor(Vector2 normal, Vector2 up, real_t max_angle);

    bool on_floor_ = false;
    bool on_wall_ = false;
    bool on_ceiling_ = false;
    Vector2 floor_normal_;
    Vector2 floor_velocity_;
    PhysicsHandle floor_body_;
    std::vector<MotionResult> slides_;
    // The cosine of the last angle limit is_floor was given, so it can skip the arc cosine.
    real_t limit_ = -1;
    real_t limit_cos_ = 1;
};

}  // namespace pello
