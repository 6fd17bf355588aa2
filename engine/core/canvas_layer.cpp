/*
 * Exposes a layer's order, placement, camera following and visibility as named properties, each
 * going through the matching getter and setter.
 */
#include "engine/core/canvas_layer.h"

namespace pello {

void CanvasLayer::bind(ClassBinder<CanvasLayer>& b) {
    // No usage is passed, so each property is EXPORTED; rotation is in radians, and get_transform
    // stays unbound because it is computed from offset, rotation and scale.
    b.property("layer", &CanvasLayer::get_layer, &CanvasLayer::set_layer)
        .property("offset", &CanvasLayer::get_offset, &CanvasLayer::set_offset)
        .property("rotation", &CanvasLayer::get_rotation, &CanvasLayer::set_rotation)
        .property("scale", &CanvasLayer::get_scale, &CanvasLayer::set_scale)
        .property("follow_viewport_enable", &CanvasLayer::is_following_viewport, &CanvasLayer::set_follow_viewport)
        .property("follow_viewport_scale", &CanvasLayer::get_follow_viewport_scale,
                  &CanvasLayer::set_follow_viewport_scale)
        .property("visible", &CanvasLayer::is_visible, &CanvasLayer::set_visible);
}

}  // namespace pello
