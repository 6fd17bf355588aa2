/*
 * Drives one tree's physics step around the nodes' own processing: rays are cast beforehand, then
 * the space is stepped and the overlaps it queued are handed to areas one at a time. Rays and
 * event targets are held as ids and looked up at the moment of use, so an object deleted in
 * between is passed over. The direct queries pack their arguments into a QueryFilter and leave the
 * work to the space.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/object_db.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/shape_2d.h"

namespace pello {

namespace {

// A pass that keeps producing notifications (handlers toggling each other) is cut off here.
constexpr int MAX_EVENTS_PER_PASS = 100000;

// Leaves `exclude` empty; intersect_ray fills it afterwards.
QueryFilter make_filter(uint32_t mask, bool bodies, bool areas) {
    QueryFilter f;
    f.mask = mask;
    f.bodies = bodies;
    f.areas = areas;
    return f;
}

}  // namespace

void PhysicsWorld::before_physics(double /*delta*/) {
    // A ray freed by an earlier update's caller is skipped; the list is copied first.
    std::vector<ObjectId> rays = rays_;
    // Disabled rays stay registered and are passed over here. A ray taken out of the tree during
    // the loop is still in the copy, but its update stops at the is_inside_tree check.
    for (ObjectId id : rays)
        if (RayCast2D* r = ObjectDB::get_as<RayCast2D>(id); r && r->is_enabled()) r->force_raycast_update();
}

void PhysicsWorld::after_physics(double delta) {
    space_.step(delta);
    deliver_events();
}

void PhysicsWorld::after_notification(std::function<void()> fn) {
    if (delivering_) after_notification_.push_back(std::move(fn));
    else fn();
}

void PhysicsWorld::deliver_events() {
    if (delivering_) return;
    delivering_ = true;
    AreaEvent e;
    int count = 0;
    // The count is tested before popping, so at the cut-off the next event stays queued for a
    // later call.
    while (count++ < MAX_EVENTS_PER_PASS && space_.pop_event(e)) {
        Area2D* area = ObjectDB::get_as<Area2D>(ObjectId(e.area_id));
        Object* other = ObjectDB::get(ObjectId(e.other_id));
        // An area that left the tree (or re-entered as a new object) hears nothing more.
        if (area && other && area->get_physics_handle() == e.area) area->deliver_overlap(other, e.other_is_area, e.entered);
        while (!after_notification_.empty()) {
            std::vector<std::function<void()>> pending;
            // Swapping the list out lets a callback add to after_notification_ without disturbing
            // the loop below; the enclosing while picks up what was added.
            pending.swap(after_notification_);
            delivering_ = false;  // the changes apply at once now, as outside a pass
            for (auto& fn : pending) fn();
            delivering_ = true;
        }
    }
    delivering_ = false;
}

void PhysicsWorld::add_ray(RayCast2D* ray) { rays_.push_back(ray->get_instance_id()); }

void PhysicsWorld::remove_ray(RayCast2D* ray) {
    rays_.erase(std::remove(rays_.begin(), rays_.end(), ray->get_instance_id()), rays_.end());
}

CollisionObject2D* PhysicsWorld::collider_of(uint64_t id) {
    return ObjectDB::get_as<CollisionObject2D>(ObjectId(id));
}

std::vector<ShapeResult> PhysicsWorld::intersect_point(Vector2 point, int max_results, uint32_t mask, bool bodies,
                                                       bool areas) const {
    return space_.intersect_point(point, max_results, make_filter(mask, bodies, areas));
}

bool PhysicsWorld::intersect_ray(Vector2 from, Vector2 to, RayResult& result,
                                 const std::vector<const CollisionObject2D*>& exclude, uint32_t mask, bool bodies,
                                 bool areas) const {
    QueryFilter f = make_filter(mask, bodies, areas);
    // Null entries are skipped, and handles are read now, so the filter holds each object's
    // current one.
    for (const CollisionObject2D* o : exclude)
        if (o) f.exclude.push_back(o->get_physics_handle());
    return space_.intersect_ray(from, to, result, f);
}

std::vector<ShapeResult> PhysicsWorld::intersect_shape(const Shape2D& shape, const Transform2D& xform, int max_results,
                                                       uint32_t mask, bool bodies, bool areas) const {
    return space_.intersect_shape(shape.make_shape(), xform, max_results, make_filter(mask, bodies, areas));
}

}  // namespace pello
