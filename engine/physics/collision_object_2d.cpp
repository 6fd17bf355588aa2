/*
 * Mirrors a scene node into the physics space for as long as it is in a tree. Entering creates the
 * space object and pushes the layer, mask, transform and shapes; leaving frees it and delivers the
 * exits that follow. Between the two, setters and transform notifications forward each change,
 * while outside a tree the setters just store values for the next entry. Shapes are not patched
 * one by one: the whole set is rebuilt from the children.
 */
#include "engine/physics/collision_object_2d.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_world.h"

namespace pello {

void CollisionObject2D::bind(ClassBinder<CollisionObject2D>& b) {
    b.property("collision_layer", &CollisionObject2D::get_collision_layer, &CollisionObject2D::set_collision_layer)
        .property("collision_mask", &CollisionObject2D::get_collision_mask, &CollisionObject2D::set_collision_mask)
        .method("get_collision_layer_bit", &CollisionObject2D::get_collision_layer_bit)
        .method("set_collision_layer_bit", &CollisionObject2D::set_collision_layer_bit)
        .method("get_collision_mask_bit", &CollisionObject2D::get_collision_mask_bit)
        .method("set_collision_mask_bit", &CollisionObject2D::set_collision_mask_bit);
}

CollisionObject2D::CollisionObject2D(ObjectKind kind) : kind_(kind) { set_notify_transform(true); }

void CollisionObject2D::set_collision_layer(uint32_t layer) {
    layer_ = layer;
    if (world_) world_->space().set_layer(handle_, layer);
}

void CollisionObject2D::set_collision_mask(uint32_t mask) {
    mask_ = mask;
    if (world_) world_->space().set_mask(handle_, mask);
}

namespace {
// Must pass before any shift, because shifting a 32-bit value by a negative count or by 32 and
// more is undefined. A bad bit is logged; getters then return false and setters change nothing.
bool bit_ok(int bit, const char* where) {
    if (bit >= 0 && bit < 32) return true;
    log_error(std::string(where) + ": bit " + std::to_string(bit) + " is outside 0..31");
    return false;
}
}  // namespace

bool CollisionObject2D::get_collision_layer_bit(int bit) const {
    return bit_ok(bit, "CollisionObject2D::get_collision_layer_bit") && (layer_ >> bit & 1u);
}
void CollisionObject2D::set_collision_layer_bit(int bit, bool value) {
    if (!bit_ok(bit, "CollisionObject2D::set_collision_layer_bit")) return;
    // Goes through the full setter so the space hears of it too. From layer 1, setting bit 2 gives
    // 5, and clearing bit 0 after that gives 4.
    set_collision_layer(value ? layer_ | (1u << bit) : layer_ & ~(1u << bit));
}
bool CollisionObject2D::get_collision_mask_bit(int bit) const {
    return bit_ok(bit, "CollisionObject2D::get_collision_mask_bit") && (mask_ >> bit & 1u);
}
void CollisionObject2D::set_collision_mask_bit(int bit, bool value) {
    if (!bit_ok(bit, "CollisionObject2D::set_collision_mask_bit")) return;
    set_collision_mask(value ? mask_ | (1u << bit) : mask_ & ~(1u << bit));
}

void CollisionObject2D::_engine_notification(int what) {
    Node2D::_engine_notification(what);
    switch (what) {
        case NOTIFICATION_ENTER_TREE: {
            world_ = &get_tree()->service<PhysicsWorld>();
            PhysicsSpace& s = world_->space();
            // The instance id becomes the object's user id in the space, which is how a handle
            // found by a query leads back to this node.
            handle_ = s.create(kind_, get_instance_id().value);
            s.set_layer(handle_, layer_);
            s.set_mask(handle_, mask_);
            s.set_transform(handle_, get_global_transform());
            _physics_object_created();
            // Polygon children that have not entered the tree yet are skipped here; each calls
            // update_shapes() itself when it enters.
            update_shapes();
            break;
        }
        case NOTIFICATION_EXIT_TREE:
            if (world_) {
                // The object is freed first so that its overlaps end, and the world pointer is
                // cleared last because delivery needs it. Handlers that run meanwhile see an empty
                // handle.
                world_->space().free(handle_);
                handle_ = {};
                // Areas that held this object hear it leave while it still exists.
                world_->deliver_events();
                world_ = nullptr;
            }
            break;
        case NOTIFICATION_TRANSFORM_CHANGED:
            // While apply_space_transform() runs, the new position came from the space, so it is
            // not sent back.
            if (world_ && !applying_) world_->space().set_transform(handle_, get_global_transform());
            break;
        default:
            break;
    }
}

void CollisionObject2D::apply_space_transform(const Transform2D& xform) {
    applying_ = true;
    // Takes just the position; the node keeps its own rotation and scale.
    set_global_position(xform.origin);
    applying_ = false;
}

void CollisionObject2D::update_shapes() {
    if (!world_) return;
    PhysicsSpace& s = world_->space();
    // Clearing first means indexes are handed out afresh, so a shape index must not be kept across
    // a rebuild.
    s.clear_shapes(handle_);
    for (Node* child : get_children()) {
        if (auto* cs = object_cast<CollisionShape2D>(child)) {
            if (!cs->is_attached()) continue;
            PhysicsShape shape;
            if (!cs->make_shape(shape)) continue;
            int i = s.add_shape(handle_, shape, cs->get_transform(), cs->is_disabled());
            if (cs->is_one_way_collision()) s.set_shape_one_way(handle_, i, true, cs->get_one_way_collision_margin());
        } else if (auto* cp = object_cast<CollisionPolygon2D>(child)) {
            if (!cp->is_attached()) continue;
            // One polygon may yield several convex pieces, and each needs the child's transform,
            // disabled state and one-way setting.
            for (const PhysicsShape& shape : cp->get_shapes()) {
                int i = s.add_shape(handle_, shape, cp->get_transform(), cp->is_disabled());
                if (cp->is_one_way_collision()) s.set_shape_one_way(handle_, i, true, cp->get_one_way_collision_margin());
            }
        }
    }
}

}  // namespace pello
