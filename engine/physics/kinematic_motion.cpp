/*
 * Moves one body through a space by asking test_motion how far it can travel, placing it there and
 * sliding the rest along whatever it met. move_and_collide is the single step;
 * move_and_slide_with_snap chains it: carry by the old floor, slides, snap, then the velocity of a
 * floor just left. The floor flag and floor body found by one call drive the carry and snap of the
 * next, so an instance must stay with one body.
 */
#include "engine/physics/kinematic_motion.h"

#include <cmath>
#include <string>

#include "engine/physics/physics_log.h"

namespace pello {

namespace {

// Rounding can push the dot product of two unit vectors just past 1, where the arc cosine is NaN,
// hence the clamp.
real_t angle_between(Vector2 a, Vector2 b) { return std::acos(clamp(a.dot(b), -1.0, 1.0)); }

}  // namespace

bool KinematicMotion::is_floor(Vector2 normal, Vector2 up, real_t max_angle) {
    const real_t limit = max_angle + physics::FLOOR_ANGLE_THRESHOLD;
    // Outside 0 to PI the limit's cosine no longer orders the angles, so those limits go to the
    // arc cosine below.
    if (limit > 0 && limit < PI) {
        // The angle falls as the dot product rises, so away from the limit's cosine the dot
        // product alone decides; the margin is far wider than the arc cosine's rounding.
        if (limit != limit_) {
            limit_ = limit;
            limit_cos_ = std::cos(limit);
        }
        real_t c = normal.dot(up);
        if (c > limit_cos_ + 1e-9) return true;
        if (c < limit_cos_ - 1e-9) return false;
    }
    return angle_between(normal, up) <= limit;
}

bool KinematicMotion::move_and_collide(PhysicsSpace& space, PhysicsHandle body, Vector2 motion, MotionResult& r,
                                       bool test_only, bool cancel_sliding,
                                       const std::vector<PhysicsHandle>& exclude) {
    if (!space.is_valid(body)) {
        PhysicsLog::error("KinematicMotion::move_and_collide", "invalid body handle");
        r = MotionResult{};
        return false;
    }
    Transform2D xf = space.get_transform(body);
    bool hit = space.test_motion(body, xf, motion, safe_margin, r, exclude);
    if (hit && cancel_sliding && r.collision_depth <= safe_margin + physics::MARGIN_PRECISION) {
        // Recovery may push a resting body a little across its motion (down a slope, say);
        // keep only the part of the travel along the motion when the rest is that small.
        real_t len = motion.length();
        // A zero motion gives a zero direction, so a small recovery push is dropped whole and a
        // resting body does not creep.
        Vector2 dir = len > CMP_EPSILON ? motion / len : Vector2{};
        real_t along = r.travel.dot(dir);
        Vector2 across = r.travel - dir * along;
        // With safe_margin 0.08, motion (10, 0) and travel (6, 0.05), the 0.05 across is dropped:
        // travel becomes (6, 0) and remainder (4, 0).
        if (across.length() < safe_margin + physics::MARGIN_PRECISION) {
            r.travel = dir * along;
            r.remainder = motion - r.travel;
        }
    }
    if (!test_only) {
        xf.origin += r.travel;
        space.set_transform(body, xf);
    }
    return hit;
}

Vector2 KinematicMotion::move_and_slide(PhysicsSpace& space, PhysicsHandle body, Vector2 velocity, real_t delta,
                                        const SlideOptions& options) {
    return move_and_slide_with_snap(space, body, velocity, Vector2{}, delta, options);
}

Vector2 KinematicMotion::move_and_slide_with_snap(PhysicsSpace& space, PhysicsHandle body, Vector2 velocity,
                                                  Vector2 snap, real_t delta, const SlideOptions& options) {
    if (!space.is_valid(body)) {
        PhysicsLog::error("KinematicMotion::move_and_slide", "invalid body handle");
        return velocity;
    }
    const bool was_on_floor = on_floor_;
    const Vector2 up = options.up_direction.normalized();
    const Vector2 velocity_dir = velocity.normalized();
    Vector2 body_velocity = velocity;

    // Ride a moving floor first, without colliding with it.
    Vector2 current_floor_velocity;
    // The floor may have been removed since the last call, so its handle is checked before use.
    bool had_floor_body = on_floor_ && space.is_valid(floor_body_);
    if (had_floor_body) {
        current_floor_velocity = space.get_velocity_at(floor_body_, space.get_transform(body).origin);
        if (current_floor_velocity != Vector2{}) {
            MotionResult ride;
            std::vector<PhysicsHandle> exclude = options.exclude;
            // Only the carry ignores the floor, so a rising one cannot block it; other bodies
            // still can.
            exclude.push_back(floor_body_);
            move_and_collide(space, body, current_floor_velocity * delta, ride, false, false, exclude);
        }
    }

    // Cleared only now, since the carry above needs the last call's floor.
    on_floor_ = on_wall_ = on_ceiling_ = false;
    floor_normal_ = floor_velocity_ = Vector2{};
    floor_body_ = PhysicsHandle{};
    slides_.clear();

    Vector2 motion = velocity * delta;
    bool sliding = !options.stop_on_slope;
    for (int left = options.max_slides; left > 0; --left) {
        MotionResult col;
        if (!move_and_collide(space, body, motion, col, false, !sliding, options.exclude)) break;
        slides_.push_back(col);
        motion = col.remainder;
        Vector2 n = col.collision_normal;
        // With no up direction there is no floor or ceiling, so every hit counts as a wall.
        if (up == Vector2{}) {
            on_wall_ = true;
        } else if (is_floor(n, up, options.floor_max_angle)) {
            on_floor_ = true;
            floor_normal_ = n;
            floor_body_ = col.collider;
            floor_velocity_ = col.collider_velocity;
            if (options.stop_on_slope && (velocity_dir + up).length() < physics::STRAIGHT_DOWN_TOLERANCE) {
                // Gravity alone pushes the body into the floor: undo whatever recovery slid it.
                Transform2D xf = space.get_transform(body);
                // Travel within the margin is undone whole; a longer one loses only its part
                // across `up`, so with up (0, -1) travel (0.5, 3) keeps its fall of 3.
                xf.origin -= col.travel.length() <= safe_margin ? col.travel : col.travel.slide(up);
                space.set_transform(body, xf);
                return Vector2{};
            }
        } else if (is_floor(n, -up, options.floor_max_angle)) {
            on_ceiling_ = true;
        } else {
            on_wall_ = true;
        }
        // The first floor hit with stop on slope keeps the motion whole, so walking speed
        // on the floor does not depend on how the step started.
        if (sliding || !on_floor_) {
            // With normal (0, -1) a motion of (3, 4) becomes (3, 0); the velocity loses the same
            // part, so the caller does not keep pushing into the surface.
            motion = motion.slide(n);
            body_velocity = body_velocity.slide(n);
        }
        sliding = true;
        if (motion == Vector2{}) break;
    }

    // Snapping needs a floor in the last call and none in this one; a zero snap lets a jump leave
    // the ground.
    if (was_on_floor && snap != Vector2{} && !on_floor_) {
        MotionResult col;
        // Only a probe: the body is moved below, once the surface is known to be acceptable.
        if (move_and_collide(space, body, snap, col, true, false, options.exclude)) {
            bool apply = true;
            if (up != Vector2{}) {
                if (is_floor(col.collision_normal, up, options.floor_max_angle)) {
                    on_floor_ = true;
                    floor_normal_ = col.collision_normal;
                    floor_body_ = col.collider;
                    floor_velocity_ = col.collider_velocity;
                    if (options.stop_on_slope) {
                        // Only pull the body down onto the floor, never along it.
                        col.travel = col.travel.length() > safe_margin ? up * up.dot(col.travel) : Vector2{};
                    }
                } else {
                    apply = false;
                }
            }
            if (apply) {
                Transform2D xf = space.get_transform(body);
                xf.origin += col.travel;
                space.set_transform(body, xf);
            }
        }
    }

    if (had_floor_body && !on_floor_) {
        if (platform_on_leave == PlatformLeave::ADD_VELOCITY) {
            body_velocity += current_floor_velocity;
        } else if (platform_on_leave == PlatformLeave::ADD_UPWARD_VELOCITY && up != Vector2{}) {
            // With up (0, -1), a floor moving at (50, -80) adds (0, -80); a sinking one gives a
            // negative dot product and adds nothing.
            body_velocity += up * std::max(0.0, current_floor_velocity.dot(up));
        }
    }
    return body_velocity;
}

bool KinematicMotion::test_move(const PhysicsSpace& space, PhysicsHandle body, const Transform2D& from,
                                Vector2 motion, MotionResult* result) const {
    MotionResult r;
    bool hit = space.test_motion(body, from, motion, safe_margin, r);
    if (result) *result = r;
    return hit;
}

const MotionResult& KinematicMotion::get_slide_collision(int index) const {
    static const MotionResult empty;
    if (index < 0 || index >= static_cast<int>(slides_.size())) {
        PhysicsLog::error("KinematicMotion::get_slide_collision", "index " + std::to_string(index) + " out of range");
        return empty;
    }
    // The reference lasts until the next slide call or reset, which clear the list.
    return slides_[index];
}

void KinematicMotion::reset() {
    // Without a remembered floor the next slide call neither carries nor snaps; settings such as
    // safe_margin stay.
    on_floor_ = on_wall_ = on_ceiling_ = false;
    floor_normal_ = floor_velocity_ = Vector2{};
    floor_body_ = PhysicsHandle{};
    slides_.clear();
}

}  // namespace pello
