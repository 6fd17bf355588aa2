#pragma once
// RayCast2D: a segment from the node along `cast_to` (in the node's space) that reports the
// first body or area it meets. Enabled rays are updated by the physics world at the start of
// every physics step, before any node's physics processing; force_raycast_update() casts at
// once (after moving the ray, say). The parent body is left out by default.

#include <vector>

#include "engine/core/node_2d.h"
#include "engine/core/object_id.h"
#include "engine/physics/physics_types.h"

namespace pello {

class CollisionObject2D;

class RayCast2D : public Node2D {
    PELLO_CLASS(RayCast2D, Node2D)

public:
    static void bind(ClassBinder<RayCast2D>& b);

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    Vector2 get_cast_to() const { return cast_to_; }
    void set_cast_to(Vector2 cast_to) { cast_to_ = cast_to; }
    uint32_t get_collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t mask) { mask_ = mask; }
    bool get_collision_mask_bit(int bit) const { return bit >= 0 && bit < 32 && (mask_ >> bit & 1u); }
    void set_collision_mask_bit(int bit, bool value);
    bool get_collide_with_bodies() const { return bodies_; }
    void set_collide_with_bodies(bool on) { bodies_ = on; }
    bool get_collide_with_areas() const { return areas_; }
    void set_collide_with_areas(bool on) { areas_ = on; }
    bool get_exclude_parent_body() const { return exclude_parent_; }
    void set_exclude_parent_body(bool on) { exclude_parent_ = on; }

    void add_exception(const CollisionObject2D* object);
    void remove_exception(const CollisionObject2D* object);
    void clear_exceptions() { exceptions_.clear(); }

    void force_raycast_update();
    bool is_colliding() const { return colliding_; }
    // The object hit, if it still exists.
    CollisionObject2D* get_collider() const;
    int get_collider_shape() const { return colliding_ ? hit_.shape : -1; }
    Vector2 get_collision_point() const { return colliding_ ? hit_.position : Vector2{}; }
    Vector2 get_collision_normal() const { return colliding_ ? hit_.normal : Vector2{}; }

protected:
    void _engine_notification(int what) override;

private:
    bool enabled_ = true;
    Vector2 cast_to_{0, 50};
    uint32_t mask_ = 1;
    bool bodies_ = true;
    bool areas_ = false;
    bool exclude_parent_ = true;
    std::vector<ObjectId> exceptions_;
    bool colliding_ = false;
    RayResult hit_;
};

}  // namespace pello
