/*
 * Stores a 2D item's position, rotation and scale and derives its local matrix from them. The
 * setters for single parts and for a whole transform all end in changed(), which rebuilds local_
 * and then drops the cached global transform. The global setters convert the canvas value into the
 * parent's space and go through the local ones.
 */
#include "engine/core/node_2d.h"

namespace pello {

void Node2D::bind(ClassBinder<Node2D>& b) {
    b.property("position", &Node2D::get_position, &Node2D::set_position)
        .property("rotation", &Node2D::get_rotation, &Node2D::set_rotation)
        .property("scale", &Node2D::get_scale, &Node2D::set_scale)
        .property("rotation_degrees", &Node2D::get_rotation_degrees, &Node2D::set_rotation_degrees,
                  PropertyUsage::NONE)
        .property("global_position", &Node2D::get_global_position, &Node2D::set_global_position,
                  PropertyUsage::NONE)
        .property("global_rotation", &Node2D::get_global_rotation, &Node2D::set_global_rotation,
                  PropertyUsage::NONE)
        .method("get_position", &Node2D::get_position)
        .method("set_position", &Node2D::set_position)
        .method("translate", &Node2D::translate)
        .method("rotate", &Node2D::rotate)
        .method("look_at", &Node2D::look_at)
        .method("to_local", &Node2D::to_local)
        .method("to_global", &Node2D::to_global);
}

void Node2D::changed() {
    local_ = Transform2D::from_parts(position_, rotation_, scale_);
    invalidate_global_transform();
}

void Node2D::set_position(Vector2 position) {
    if (position == position_) return;
    position_ = position;
    changed();
}

void Node2D::set_rotation(real_t radians) {
    if (radians == rotation_) return;
    rotation_ = radians;
    changed();
}

void Node2D::set_scale(Vector2 scale) {
    if (scale == scale_) return;
    scale_ = scale;
    changed();
}

// Because local_ is recomposed from the three parts, get_transform() can differ from a skewed `t`.
void Node2D::set_transform(const Transform2D& t) {
    position_ = t.get_origin();
    rotation_ = t.get_rotation();
    scale_ = t.get_scale();
    changed();
}

// The parent's global transform, or identity where the chain starts.
static Transform2D parent_global(const CanvasItem& item) {
    const CanvasItem* p = item.get_parent_item();
    return p ? p->get_global_transform() : Transform2D();
}

// Global is parent * local, so local is the parent's inverse times `t`. With an unrotated,
// unscaled parent at (100, 0), a target origin of (130, 20) gives position (30, 20).
void Node2D::set_global_transform(const Transform2D& t) { set_transform(parent_global(*this).affine_inverse() * t); }

void Node2D::set_global_position(Vector2 position) { set_position(parent_global(*this).xform_inv(position)); }

void Node2D::set_global_rotation(real_t radians) {
    Transform2D g = get_global_transform();
    set_global_transform(Transform2D::from_parts(g.origin, radians, g.get_scale()));
}

// In local space the +x axis lies at angle 0, so the point's own angle is the turn still needed,
// which look_at adds to rotation_.
real_t Node2D::get_angle_to(Vector2 global_point) const {
    return to_local(global_point).angle();
}

}  // namespace pello
