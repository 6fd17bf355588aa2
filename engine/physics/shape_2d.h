#pragma once
// Shape2D: a collision shape resource, shared by the CollisionShape2D nodes that use it.
// Each kind turns its parameters into a PhysicsShape; setting a parameter emits "changed",
// and the nodes using the shape update their bodies (explosions grow their circle, warp zones
// set their size while the level runs).

#include "engine/core/resource.h"
#include "engine/physics/physics_shape.h"

namespace pello {

class Shape2D : public Resource {
    PELLO_CLASS(Shape2D, Resource)

public:
    static void bind(ClassBinder<Shape2D>& b);
    virtual PhysicsShape make_shape() const = 0;

protected:
    void emit_changed() { emit_signal("changed"); }
};

}  // namespace pello
