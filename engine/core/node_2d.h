#pragma once
// Node2D: a CanvasItem with a position, rotation (radians, clockwise on screen since y points
// down) and scale relative to its parent item. Every change drops the cached global
// transform of this node and its subtree (see CanvasItem).

#include "engine/core/canvas_item.h"

namespace pello {

class Node2D : public CanvasItem {
    PELLO_CLASS(Node2D, CanvasItem)

public:
    static void bind(ClassBinder<Node2D>& b);

    Vector2 get_position() const { return position_; }
    void set_position(Vector2 position);
    real_t get_rotation() const { return rotation_; }
    void set_rotation(real_t radians);
    real_t get_rotation_degrees() const { return rad_to_deg(rotation_); }
    void set_rotation_degrees(real_t degrees) { set_rotation(deg_to_rad(degrees)); }
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 scale);

    // Moves by `offset` in the parent's space.
    void translate(Vector2 offset) { set_position(position_ + offset); }
    void rotate(real_t radians) { set_rotation(rotation_ + radians); }
    void apply_scale(Vector2 ratio) { set_scale(scale_ * ratio); }

    // Position, rotation and scale on the canvas.
    Vector2 get_global_position() const { return get_global_transform().origin; }
    // Sets the local position so the node ends up at `position` on the canvas.
    void set_global_position(Vector2 position);
    real_t get_global_rotation() const { return get_global_transform().get_rotation(); }
    void set_global_rotation(real_t radians);
    Vector2 get_global_scale() const { return get_global_transform().get_scale(); }
    // Sets position, rotation and scale so the global transform becomes `t`.
    void set_global_transform(const Transform2D& t);

    Transform2D get_transform() const override { return local_; }
    // Sets position, rotation and scale from `t` (skew is dropped).
    void set_transform(const Transform2D& t);

    // Canvas point to this node's space, and back.
    Vector2 to_local(Vector2 global_point) const { return get_global_transform().xform_inv(global_point); }
    Vector2 to_global(Vector2 local_point) const { return get_global_transform().xform(local_point); }
    // Angle to turn by so the +x axis points at `global_point`.
    real_t get_angle_to(Vector2 global_point) const;
    // Rotates so the +x axis points at `global_point`.
    void look_at(Vector2 global_point) { rotate(get_angle_to(global_point)); }

private:
    void changed();

    Vector2 position_;
    real_t rotation_ = 0;
    Vector2 scale_{1, 1};
    Transform2D local_;
};

}  // namespace pello
