/*
 * Connects an area's two switches and its overlap queries to the physics space, and turns the
 * world's notifications into signals. The switches are kept in the node, so they can be set before
 * it enters a tree and are pushed once its space object exists. Queries read the overlaps held by
 * the space and map handles back to nodes through their user ids; outside a world they give an
 * empty list or false.
 */
#include "engine/physics/area_2d.h"

#include "engine/core/object_db.h"
#include "engine/physics/physics_world.h"

namespace pello {

namespace {

Array to_array(const std::vector<CollisionObject2D*>& objects) {
    Array a;
    for (CollisionObject2D* o : objects) a.push_back(Variant(static_cast<const Object*>(o)));
    return a;
}

}  // namespace

void Area2D::bind(ClassBinder<Area2D>& b) {
    b.property("monitoring", &Area2D::is_monitoring, &Area2D::set_monitoring)
        .property("monitorable", &Area2D::is_monitorable, &Area2D::set_monitorable)
        .method("get_overlapping_bodies", [](Area2D& a) { return to_array(a.get_overlapping_bodies()); })
        .method("get_overlapping_areas", [](Area2D& a) { return to_array(a.get_overlapping_areas()); })
        .method("overlaps_body", [](Area2D& a, Node* n) { return a.overlaps_body(n); })
        .method("overlaps_area", [](Area2D& a, Node* n) { return a.overlaps_area(n); })
        .signal("body_entered", {"body"})
        .signal("body_exited", {"body"})
        .signal("area_entered", {"area"})
        .signal("area_exited", {"area"});
}

// Runs during tree entry, after the handle is made and before the shapes are added, so the space
// knows both switches before the area can touch anything.
void Area2D::_physics_object_created() {
    PhysicsSpace& s = get_world()->space();
    s.set_monitoring(get_physics_handle(), monitoring_);
    s.set_monitorable(get_physics_handle(), monitorable_);
}

void Area2D::set_monitoring(bool on) {
    PhysicsWorld* world = get_world();
    if (!world) {
        monitoring_ = on;
        return;
    }
    // The queued call carries the id instead of `this`, because the area may be destroyed before
    // it runs; the lookup then gives null and nothing happens.
    ObjectId self = get_instance_id();
    world->after_notification([self, on] {
        Area2D* a = ObjectDB::get_as<Area2D>(self);
        if (!a) return;
        a->monitoring_ = on;
        // The world is looked up again, as the area may have left the tree while the call waited.
        // The flag is stored either way and applies on the next entry.
        if (PhysicsWorld* w = a->get_world()) {
            w->space().set_monitoring(a->get_physics_handle(), on);
            // Sends out the exits caused by switching off now, without waiting for another step.
            w->deliver_events();
        }
    });
}

void Area2D::set_monitorable(bool on) {
    // Unlike monitoring, this is passed to the space at once, even during a notification.
    monitorable_ = on;
    if (PhysicsWorld* world = get_world()) world->space().set_monitorable(get_physics_handle(), on);
}

std::vector<CollisionObject2D*> Area2D::overlapping(bool bodies) const {
    std::vector<CollisionObject2D*> out;
    PhysicsWorld* world = get_world();
    if (!world) return out;
    // The two flags are opposites, so one call asks for bodies or for areas, never both. Handles
    // that no longer lead to a collider are left out.
    for (PhysicsHandle h : world->space().get_overlaps(get_physics_handle(), bodies, !bodies))
        if (CollisionObject2D* o = PhysicsWorld::collider_of(world->space().get_user_id(h))) out.push_back(o);
    return out;
}

std::vector<CollisionObject2D*> Area2D::get_overlapping_bodies() const { return overlapping(true); }
std::vector<CollisionObject2D*> Area2D::get_overlapping_areas() const { return overlapping(false); }

bool Area2D::overlaps_body(const Node* body) const {
    auto* o = object_cast<CollisionObject2D>(body);
    PhysicsWorld* world = get_world();
    // An area is a CollisionObject2D too, so the cast alone would let it pass as a body.
    return o && world && o->get_object_kind() != ObjectKind::AREA &&
           world->space().overlaps(get_physics_handle(), o->get_physics_handle());
}

bool Area2D::overlaps_area(const Node* area) const {
    auto* o = object_cast<Area2D>(area);
    PhysicsWorld* world = get_world();
    return o && world && world->space().overlaps(get_physics_handle(), o->get_physics_handle());
}

void Area2D::deliver_overlap(Object* other, bool other_is_area, bool entered) {
    const Object* arg = other;
    if (other_is_area) emit_signal(entered ? "area_entered" : "area_exited", arg);
    else emit_signal(entered ? "body_entered" : "body_exited", arg);
}

}  // namespace pello
