#pragma once
// PhysicsBody2D: a collision object that is solid to kinematic motion (static and kinematic
// bodies). Exceptions are bodies this one passes through.

#include <vector>

#include "engine/core/object_id.h"
#include "engine/physics/collision_object_2d.h"

namespace pello {

class PhysicsBody2D : public CollisionObject2D {
    PELLO_CLASS(PhysicsBody2D, CollisionObject2D)

public:
    static void bind(ClassBinder<PhysicsBody2D>& b);

    void add_collision_exception_with(PhysicsBody2D* body);
    void remove_collision_exception_with(PhysicsBody2D* body);
    // Handles of the exceptions still in the space.
    std::vector<PhysicsHandle> get_exception_handles() const;

protected:
    explicit PhysicsBody2D(ObjectKind kind) : CollisionObject2D(kind) {}

private:
    std::vector<ObjectId> exceptions_;
};

}  // namespace pello
