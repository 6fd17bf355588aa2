/*
 * Joins a scene node to KinematicMotion, which does the actual moving inside the world's physics
 * space. A move first checks that the node has a world, then runs on the body's physics handle,
 * and then copies the transform found in the space back to the node; test-only calls skip that
 * copy. Floor, wall and slide state sits in `motion_`: the two slide methods rewrite it, while
 * move_and_collide leaves it as it was. The bound methods hand collisions out as dictionaries.
 */
#include "engine/physics/kinematic_body_2d.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/physics_world.h"

namespace pello {

namespace {

Dictionary collision_to_dictionary(const KinematicCollision& c) {
    Dictionary d;
    d["position"] = c.collision_point;
    d["normal"] = c.collision_normal;
    d["travel"] = c.travel;
    d["remainder"] = c.remainder;
    // The collider is looked up from its id when the dictionary is built, not when the hit
    // happened.
    d["collider"] = static_cast<const Object*>(PhysicsWorld::collider_of(c.collider_id));
    d["collider_shape_index"] = int64_t(c.collider_shape);
    d["collider_velocity"] = c.collider_velocity;
    return d;
}

}  // namespace

void KinematicBody2D::bind(ClassBinder<KinematicBody2D>& b) {
    const real_t angle = physics::DEFAULT_FLOOR_MAX_ANGLE;
    // The default lists of the slide methods cover the trailing parameters from `up_direction` on,
    // so velocity (and snap) must be given; keep them equal to the defaults in the header.
    b.property("safe_margin", &KinematicBody2D::get_safe_margin, &KinematicBody2D::set_safe_margin)
        .method("move_and_slide", &KinematicBody2D::move_and_slide,
                {Vector2(), false, int64_t(physics::DEFAULT_MAX_SLIDES), angle, true})
        .method("move_and_slide_with_snap", &KinematicBody2D::move_and_slide_with_snap,
                {Vector2(), false, int64_t(physics::DEFAULT_MAX_SLIDES), angle, true})
        .method("move_and_collide",
                [](KinematicBody2D& self, Vector2 motion, bool test_only) {
                    KinematicCollision c;
                    // A miss gives an empty Variant, though the body has still moved unless
                    // `test_only` is set.
                    if (!self.move_and_collide(motion, &c, true, test_only)) return Variant();
                    return Variant(collision_to_dictionary(c));
                },
                {false})
        .method("test_move", [](KinematicBody2D& self, Vector2 motion) {
            return self.test_move(self.get_global_transform(), motion);
        })
        .method("is_on_floor", &KinematicBody2D::is_on_floor)
        .method("is_on_wall", &KinematicBody2D::is_on_wall)
        .method("is_on_ceiling", &KinematicBody2D::is_on_ceiling)
        .method("get_floor_normal", &KinematicBody2D::get_floor_normal)
        .method("get_floor_velocity", &KinematicBody2D::get_floor_velocity)
        .method("get_slide_count", &KinematicBody2D::get_slide_count)
        .method("get_slide_collision", [](KinematicBody2D& self, int index) {
            // An index out of range logs an error and gives a dictionary of a default collision.
            return collision_to_dictionary(self.get_slide_collision(index));
        });
}

bool KinematicBody2D::ready_to_move(const char* where) const {
    if (get_world()) return true;
    log_error(std::string("KinematicBody2D::") + where + ": '" + get_name() + "' is not inside a tree");
    return false;
}

Vector2 KinematicBody2D::move_and_slide(Vector2 linear_velocity, Vector2 up_direction, bool stop_on_slope,
                                        int max_slides, real_t floor_max_angle, bool infinite_inertia) {
    return move_and_slide_with_snap(linear_velocity, Vector2{}, up_direction, stop_on_slope, max_slides,
                                    floor_max_angle, infinite_inertia);
}

Vector2 KinematicBody2D::move_and_slide_with_snap(Vector2 linear_velocity, Vector2 snap, Vector2 up_direction,
                                                  bool stop_on_slope, int max_slides, real_t floor_max_angle,
                                                  bool infinite_inertia) {
    // Handing the velocity back unchanged lets a caller that stores the result keep its speed.
    if (!ready_to_move("move_and_slide")) return linear_velocity;
    KinematicMotion::SlideOptions o{up_direction, stop_on_slope, max_slides, floor_max_angle, infinite_inertia,
                                    get_exception_handles()};
    PhysicsSpace& s = get_world()->space();
    Vector2 v = motion_.move_and_slide_with_snap(s, get_physics_handle(), linear_velocity, snap,
                                                 SceneTree::PHYSICS_DELTA, o);
    // The final place is read from the space because floor carry, slides and snapping may each
    // have moved the body.
    apply_space_transform(s.get_transform(get_physics_handle()));
    return v;
}

bool KinematicBody2D::move_and_collide(Vector2 motion, KinematicCollision* collision, bool /*infinite_inertia*/,
                                       bool test_only) {
    if (!ready_to_move("move_and_collide")) return false;
    PhysicsSpace& s = get_world()->space();
    KinematicCollision c;
    bool hit = motion_.move_and_collide(s, get_physics_handle(), motion, c, test_only, false, get_exception_handles());
    if (!test_only) apply_space_transform(s.get_transform(get_physics_handle()));
    // Filled in after a miss too, so go by the return value; outside a tree it is not touched.
    if (collision) *collision = c;
    return hit;
}

bool KinematicBody2D::test_move(const Transform2D& from, Vector2 motion, bool /*infinite_inertia*/) {
    if (!ready_to_move("test_move")) return false;
    return motion_.test_move(get_world()->space(), get_physics_handle(), from, motion);
}

}  // namespace pello
