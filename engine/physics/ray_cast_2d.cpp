/*
 * Casts a segment through the space of the tree's PhysicsWorld and caches the outcome. The getters
 * read that cache, so moving the ray or changing its target, mask or exceptions shows only after
 * the next cast. A ray registers with the world on entering the tree and is removed on leaving it.
 */
#include "engine/physics/ray_cast_2d.h"

#include <algorithm>

#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_world.h"

namespace pello {

void RayCast2D::bind(ClassBinder<RayCast2D>& b) {
    b.property("enabled", &RayCast2D::is_enabled, &RayCast2D::set_enabled)
        .property("cast_to", &RayCast2D::get_cast_to, &RayCast2D::set_cast_to)
        .property("collision_mask", &RayCast2D::get_collision_mask, &RayCast2D::set_collision_mask)
        .property("collide_with_bodies", &RayCast2D::get_collide_with_bodies, &RayCast2D::set_collide_with_bodies)
        .property("collide_with_areas", &RayCast2D::get_collide_with_areas, &RayCast2D::set_collide_with_areas)
        .property("exclude_parent", &RayCast2D::get_exclude_parent_body, &RayCast2D::set_exclude_parent_body)
        .method("force_raycast_update", &RayCast2D::force_raycast_update)
        .method("is_colliding", &RayCast2D::is_colliding)
        .method("get_collider", [](RayCast2D& r) { return Variant(static_cast<const Object*>(r.get_collider())); })
        .method("get_collider_shape", &RayCast2D::get_collider_shape)
        .method("get_collision_point", &RayCast2D::get_collision_point)
        .method("get_collision_normal", &RayCast2D::get_collision_normal)
        .method("set_collision_mask_bit", &RayCast2D::set_collision_mask_bit)
        .method("get_collision_mask_bit", &RayCast2D::get_collision_mask_bit);
}

void RayCast2D::set_enabled(bool enabled) {
    // Disabling drops the old hit, since the world no longer refreshes it. Enabling casts nothing
    // by itself: the next step or force_raycast_update does, and the latter works on a disabled
    // ray too.
    enabled_ = enabled;
    if (!enabled) colliding_ = false;
}

void RayCast2D::set_collision_mask_bit(int bit, bool value) {
    // Shifting a 32-bit value by 32 or more is undefined, so such bits are ignored. Setting bit 3
    // turns mask 1 into 9; clearing it gives 1 again.
    if (bit < 0 || bit >= 32) return;
    mask_ = value ? mask_ | (1u << bit) : mask_ & ~(1u << bit);
}

void RayCast2D::add_exception(const CollisionObject2D* object) {
    if (!object) return;
    // Kept as an id, not a pointer, so the object may be deleted while listed.
    ObjectId id = object->get_instance_id();
    if (std::find(exceptions_.begin(), exceptions_.end(), id) == exceptions_.end()) exceptions_.push_back(id);
}

void RayCast2D::remove_exception(const CollisionObject2D* object) {
    if (!object) return;
    exceptions_.erase(std::remove(exceptions_.begin(), exceptions_.end(), object->get_instance_id()), exceptions_.end());
}

void RayCast2D::force_raycast_update() {
    // Cleared first, so a ray outside the tree reports no hit.
    colliding_ = false;
    if (!is_inside_tree()) return;
    PhysicsWorld& world = get_tree()->service<PhysicsWorld>();
    QueryFilter f;
    f.mask = mask_;
    f.bodies = bodies_;
    f.areas = areas_;
    if (exclude_parent_)
        if (auto* parent = object_cast<CollisionObject2D>(get_parent())) f.exclude.push_back(parent->get_physics_handle());
    // Ids of deleted objects stay in the list and are skipped at each cast.
    for (ObjectId id : exceptions_)
        if (auto* o = ObjectDB::get_as<CollisionObject2D>(id)) f.exclude.push_back(o->get_physics_handle());
    Transform2D xf = get_global_transform();
    // Both ends are global: an unrotated, unscaled node at (100, 20) with cast_to (0, 50) casts to
    // (100, 70).
    colliding_ = world.space().intersect_ray(xf.origin, xf.xform(cast_to_), hit_, f);
}

CollisionObject2D* RayCast2D::get_collider() const {
    // Can be null while is_colliding() is true, if the object was deleted after the cast.
    return colliding_ ? PhysicsWorld::collider_of(hit_.collider_id) : nullptr;
}

void RayCast2D::_engine_notification(int what) {
    Node2D::_engine_notification(what);
    if (what == NOTIFICATION_ENTER_TREE) {
        get_tree()->service<PhysicsWorld>().add_ray(this);
    } else if (what == NOTIFICATION_EXIT_TREE) {
        // The world may be absent on exit, so a null result is accepted.
        if (PhysicsWorld* w = get_tree()->find_service<PhysicsWorld>()) w->remove_ray(this);
        colliding_ = false;
    }
}

}  // namespace pello
