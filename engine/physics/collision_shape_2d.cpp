/*
 * Keeps a parent CollisionObject2D up to date with one shape, its flags and its placement. The
 * setters, the shape resource's "changed" signal and local moves all go through changed(), which
 * calls the parent's update_shapes() only while attached_ is set. Entering the tree sets that
 * flag; leaving clears it and notifies the parent directly.
 */
#include "engine/physics/collision_shape_2d.h"

#include "engine/physics/collision_object_2d.h"

namespace pello {

void CollisionShape2D::bind(ClassBinder<CollisionShape2D>& b) {
    b.property("shape", &CollisionShape2D::get_shape, &CollisionShape2D::set_shape)
        .property("disabled", &CollisionShape2D::is_disabled, &CollisionShape2D::set_disabled)
        .property("one_way_collision", &CollisionShape2D::is_one_way_collision, &CollisionShape2D::set_one_way_collision)
        .property("one_way_collision_margin", &CollisionShape2D::get_one_way_collision_margin,
                  &CollisionShape2D::set_one_way_collision_margin);
}

CollisionShape2D::CollisionShape2D() { set_notify_transform(true); }

CollisionShape2D::~CollisionShape2D() {
    // The connected callback captures this, so it must not outlive the node.
    if (shape_ && connection_) shape_->disconnect("changed", connection_);
}

void CollisionShape2D::changed() {
    if (auto* parent = object_cast<CollisionObject2D>(get_parent()); parent && attached_) parent->update_shapes();
}

void CollisionShape2D::set_shape(std::shared_ptr<Shape2D> shape) {
    if (shape_ == shape) return;
    if (shape_ && connection_) shape_->disconnect("changed", connection_);
    // Zero marks no connection, so a null shape leaves nothing for a later disconnect.
    connection_ = 0;
    shape_ = std::move(shape);
    if (shape_) connection_ = shape_->connect("changed", this, [this](const Array&) { changed(); });
    changed();
}

void CollisionShape2D::set_disabled(bool disabled) {
    disabled_ = disabled;
    changed();
}

void CollisionShape2D::set_one_way_collision(bool one_way) {
    one_way_ = one_way;
    changed();
}

void CollisionShape2D::set_one_way_collision_margin(real_t margin) {
    one_way_margin_ = margin;
    changed();
}

bool CollisionShape2D::make_shape(PhysicsShape& out) const {
    // With no shape set, the result is false and out stays untouched.
    if (!shape_) return false;
    out = shape_->make_shape();
    return true;
}

void CollisionShape2D::_engine_notification(int what) {
    Node2D::_engine_notification(what);
    if (what == NOTIFICATION_ENTER_TREE) {
        attached_ = true;
        last_local_ = get_transform();
        changed();
    } else if (what == NOTIFICATION_EXIT_TREE) {
        // Cleared before the parent updates, so is_attached() already reads false; changed() would
        // skip the parent from here on.
        attached_ = false;
        if (auto* parent = object_cast<CollisionObject2D>(get_parent())) parent->update_shapes();
    } else if (what == NOTIFICATION_TRANSFORM_CHANGED) {
        // The parent moving reaches here too; only a move relative to the parent matters.
        if (get_transform() != last_local_) {
            last_local_ = get_transform();
            changed();
        }
    }
}

}  // namespace pello
