/*
 * Keeps a body's collision exceptions as object ids, not pointers, and turns them into physics
 * handles on demand. An id that no longer resolves therefore does no harm; it is passed over.
 */
#include "engine/physics/physics_body_2d.h"

#include <algorithm>

#include "engine/core/object_db.h"

namespace pello {

void PhysicsBody2D::bind(ClassBinder<PhysicsBody2D>& b) {
    b.method("add_collision_exception_with", &PhysicsBody2D::add_collision_exception_with)
        .method("remove_collision_exception_with", &PhysicsBody2D::remove_collision_exception_with);
}

void PhysicsBody2D::add_collision_exception_with(PhysicsBody2D* body) {
    if (!body) return;
    ObjectId id = body->get_instance_id();
    if (std::find(exceptions_.begin(), exceptions_.end(), id) == exceptions_.end()) exceptions_.push_back(id);
}

void PhysicsBody2D::remove_collision_exception_with(PhysicsBody2D* body) {
    if (!body) return;
    exceptions_.erase(std::remove(exceptions_.begin(), exceptions_.end(), body->get_instance_id()), exceptions_.end());
}

// Ids that resolve to nothing, or to an object without a valid handle, are skipped but stay
// listed, so the result can be shorter than the list.
std::vector<PhysicsHandle> PhysicsBody2D::get_exception_handles() const {
    std::vector<PhysicsHandle> out;
    for (ObjectId id : exceptions_)
        if (auto* b = ObjectDB::get_as<CollisionObject2D>(id); b && b->get_physics_handle().is_valid())
            out.push_back(b->get_physics_handle());
    return out;
}

}  // namespace pello
