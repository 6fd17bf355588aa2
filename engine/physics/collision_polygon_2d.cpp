/*
 * Turns an outline into physics shapes for the parent collision object, either as convex solid
 * pieces or as a closed loop of segments. The shapes are built on first request and cached until
 * the outline or the build mode changes. Other setters, and moves relative to the parent, keep the
 * cache and just make the parent register its shapes again. The parent reads them while this node
 * is attached, meaning between entering and leaving the tree.
 */
#include "engine/physics/collision_polygon_2d.h"

#include "engine/core/log.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/convex_decomposition.h"

namespace pello {

void CollisionPolygon2D::bind(ClassBinder<CollisionPolygon2D>& b) {
    b.property("polygon", &CollisionPolygon2D::get_polygon, &CollisionPolygon2D::set_polygon)
        .property("build_mode", &CollisionPolygon2D::get_build_mode, &CollisionPolygon2D::set_build_mode)
        .property("disabled", &CollisionPolygon2D::is_disabled, &CollisionPolygon2D::set_disabled)
        .property("one_way_collision", &CollisionPolygon2D::is_one_way_collision,
                  &CollisionPolygon2D::set_one_way_collision)
        .property("one_way_collision_margin", &CollisionPolygon2D::get_one_way_collision_margin,
                  &CollisionPolygon2D::set_one_way_collision_margin);
}

CollisionPolygon2D::CollisionPolygon2D() { set_notify_transform(true); }

// `rebuild` is for changes that alter the geometry itself; a new margin or disabled state leaves
// the decomposition valid. Before the node is attached the parent is not told, since entering the
// tree does that.
void CollisionPolygon2D::changed(bool rebuild) {
    if (rebuild) shapes_ready_ = false;
    if (auto* parent = object_cast<CollisionObject2D>(get_parent()); parent && attached_) parent->update_shapes();
}

void CollisionPolygon2D::set_polygon(const std::vector<Vector2>& polygon) {
    polygon_ = polygon;
    changed(true);
}

void CollisionPolygon2D::set_build_mode(BuildMode mode) {
    // Anything other than BUILD_SEGMENTS becomes BUILD_SOLIDS, so a stray number from a property
    // cannot be stored.
    build_mode_ = mode == BUILD_SEGMENTS ? BUILD_SEGMENTS : BUILD_SOLIDS;
    changed(true);
}

void CollisionPolygon2D::set_disabled(bool disabled) {
    disabled_ = disabled;
    changed(false);
}

void CollisionPolygon2D::set_one_way_collision(bool one_way) {
    one_way_ = one_way;
    changed(false);
}

void CollisionPolygon2D::set_one_way_collision_margin(real_t margin) {
    one_way_margin_ = margin;
    changed(false);
}

const std::vector<PhysicsShape>& CollisionPolygon2D::get_shapes() const {
    if (shapes_ready_) return shapes_;
    shapes_.clear();
    // Set before building, so an empty or failed result is cached as well and not retried on each
    // call.
    shapes_ready_ = true;
    if (polygon_.empty()) return shapes_;  // not set yet: nothing to collide, nothing to report
    if (build_mode_ == BUILD_SOLIDS) {
        std::vector<std::vector<Vector2>> pieces;
        std::string why;
        if (ConvexDecomposition::decompose(polygon_, pieces, &why)) {
            for (const auto& p : pieces) shapes_.push_back(PhysicsShape::convex_polygon(p));
            return shapes_;
        }
        // Built once per outline, so the report comes once per bad outline.
        log_error("CollisionPolygon2D::get_shapes: polygon of '" + get_name() + "' (" +
                  std::to_string(polygon_.size()) + " points) cannot be a solid: " + why +
                  "; it collides as its segments");
    }
    // Reached in segment mode and also when an outline could not be split into solids, so a bad
    // outline still collides along its edges.
    PhysicsShape loop = PhysicsShape::polyline_loop(ConvexDecomposition::clean_outline(polygon_));
    if (!loop.is_empty()) shapes_.push_back(std::move(loop));
    return shapes_;
}

void CollisionPolygon2D::_engine_notification(int what) {
    Node2D::_engine_notification(what);
    if (what == NOTIFICATION_ENTER_TREE) {
        attached_ = true;
        // Remembered so that later notifications can be checked for a real local move.
        last_local_ = get_transform();
        changed(false);
    } else if (what == NOTIFICATION_EXIT_TREE) {
        // Cleared before the parent rebuilds, so that it skips this node. The parent is called
        // directly because changed() does nothing once the node is detached.
        attached_ = false;
        if (auto* parent = object_cast<CollisionObject2D>(get_parent())) parent->update_shapes();
    } else if (what == NOTIFICATION_TRANSFORM_CHANGED && get_transform() != last_local_) {
        // Shapes are registered relative to the parent, so when the parent moves and carries this
        // node along, the local transform is unchanged and no rebuild is needed.
        last_local_ = get_transform();
        changed(false);
    }
}

}  // namespace pello
