#pragma once
// CanvasLayer: a node whose CanvasItem descendants are drawn in their own layer, above or
// below the default layer 0 in `layer` order, with the layer's own transform instead of the
// camera's (the HUD sits in one). With `follow_viewport` the layer moves with the camera,
// scaled by `follow_viewport_scale` (backdrops that scroll slower than the room).

#include "engine/core/node.h"
#include "engine/math/transform2d.h"

namespace pello {

class CanvasLayer : public Node {
    PELLO_CLASS(CanvasLayer, Node)

public:
    static void bind(ClassBinder<CanvasLayer>& b);

    int get_layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    real_t get_rotation() const { return rotation_; }
    void set_rotation(real_t radians) { rotation_ = radians; }
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 scale) { scale_ = scale; }
    bool is_following_viewport() const { return follow_viewport_; }
    void set_follow_viewport(bool follow) { follow_viewport_ = follow; }
    real_t get_follow_viewport_scale() const { return follow_viewport_scale_; }
    void set_follow_viewport_scale(real_t scale) { follow_viewport_scale_ = scale; }
    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }

    // Offset, rotation and scale as one transform from the layer's space to the screen.
    Transform2D get_transform() const { return Transform2D::from_parts(offset_, rotation_, scale_); }

private:
    int layer_ = 1;
    Vector2 offset_;
    real_t rotation_ = 0;
    Vector2 scale_{1, 1};
    bool follow_viewport_ = false;
    real_t follow_viewport_scale_ = 1;
    bool visible_ = true;
};

}  // namespace pello
