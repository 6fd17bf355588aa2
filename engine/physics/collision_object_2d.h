#pragma once
// CollisionObject2D: a node that is an object of the tree's physics space while it is inside
// the tree. Its shapes are its CollisionShape2D and CollisionPolygon2D children, in child
// order; its global transform is pushed to the space whenever it changes, so queries and
// moves made during a step always see where things are now.
//
// Collision layer and mask are 32 bits. Bits 16 to 23 of a solid's layer carry its terrain
// kind (grass, metal, ...), which the player's footsteps read.

#include "engine/core/node_2d.h"
#include "engine/physics/physics_types.h"

namespace pello {

class PhysicsWorld;

class CollisionObject2D : public Node2D {
    PELLO_CLASS(CollisionObject2D, Node2D)

public:
    static void bind(ClassBinder<CollisionObject2D>& b);

    uint32_t get_collision_layer() const { return layer_; }
    void set_collision_layer(uint32_t layer);
    uint32_t get_collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t mask);
    bool get_collision_layer_bit(int bit) const;
    void set_collision_layer_bit(int bit, bool value);
    bool get_collision_mask_bit(int bit) const;
    void set_collision_mask_bit(int bit, bool value);

    // Valid while inside a tree.
    PhysicsHandle get_physics_handle() const { return handle_; }
    PhysicsWorld* get_world() const { return world_; }
    ObjectKind get_object_kind() const { return kind_; }
    // Rebuilds the object's shapes from its shape children (they call it when they change).
    void update_shapes();

protected:
    explicit CollisionObject2D(ObjectKind kind);
    void _engine_notification(int what) override;
    // The space object was just made (entering the tree): push kind-specific state.
    virtual void _physics_object_created() {}
    // Pushes a transform read back from the space without echoing it back.
    void apply_space_transform(const Transform2D& xform);

private:
    ObjectKind kind_;
    PhysicsHandle handle_;
    PhysicsWorld* world_ = nullptr;
    uint32_t layer_ = 1;
    uint32_t mask_ = 1;
    bool applying_ = false;
};

}  // namespace pello
