/*
 * Fits a platform's parts to its segment count and switches it on and off. Positions and extents
 * are worked out afresh from the stored width, so repeated changes add up no error. Both setters
 * store their value before looking for parts, so one that arrives early is applied again by
 * `_ready`.
 */
#include "game/classes/solid/telescoping/telescoping.h"

#include "engine/core/class_binder.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/render/sprite.h"

namespace pello {

void Telescoping::bind(ClassBinder<Telescoping>& b) {
    b.field("_safety_net_path", &Telescoping::_safety_net_path)
        .field("_collision_path", &Telescoping::_collision_path)
        .field("_left_end_path", &Telescoping::_left_end_path)
        .field("_right_end_path", &Telescoping::_right_end_path)
        .field("_middle_section_path", &Telescoping::_middle_section_path)
        .field("middle_segment_width", &Telescoping::middle_segment_width)
        .field("end_segment_width", &Telescoping::end_segment_width)
        .field("end_collision_width", &Telescoping::end_collision_width)
        .property("width", &Telescoping::get_width, &Telescoping::set_width)
        .property("disabled", &Telescoping::get_disabled, &Telescoping::set_disabled);
}

Area2D* Telescoping::safety_net() const { return object_cast<Area2D>(get_node_or_null(_safety_net_path)); }

CollisionShape2D* Telescoping::collision_shape() const {
    return object_cast<CollisionShape2D>(get_node_or_null(_collision_path));
}

// With the default fields, width 3 gives 16 / 2 * 3 + 15 = 39.
double Telescoping::collision_half_width() const {
    return middle_segment_width / 2 * width + end_collision_width;
}

// A null shape or one that is not a rectangle is left alone, so callers can pass a lookup's result
// unchecked.
void Telescoping::set_half_width(CollisionShape2D* shape, double half_width) {
    auto* box = shape ? object_cast<RectangleShape2D>(shape->get_shape().get()) : nullptr;
    if (!box) return;
    box->set_extents(Vector2(half_width, box->get_extents().y));
}

// Both calls are virtual, so a subclass's overrides bring its own parts in line here too.
void Telescoping::_ready() {
    set_width(width);
    set_disabled(disabled);
}

void Telescoping::set_width(int value) {
    // A negative count becomes 0, which hides the middle section and puts both ends at x 0.
    width = value < 0 ? 0 : value;
    double half_segment = middle_segment_width / 2;
    if (auto* middle = object_cast<Sprite>(get_node_or_null(_middle_section_path))) {
        middle->set_visible(width > 0);
        // At width 3 this is x -24 with a scale of 3, and the ends go to -24 and 24; y keeps the
        // value it had.
        middle->set_position(Vector2(-half_segment * width, middle->get_position().y));
        // One segment's picture, stretched over the whole section.
        middle->set_scale(Vector2(width, 1));
    }
    if (auto* left = object_cast<Node2D>(get_node_or_null(_left_end_path))) {
        left->set_position(Vector2(-half_segment * width, left->get_position().y));
    }
    if (auto* right = object_cast<Node2D>(get_node_or_null(_right_end_path))) {
        right->set_position(Vector2(half_segment * width, right->get_position().y));
    }
    set_half_width(collision_shape(), collision_half_width());
    if (Area2D* net = safety_net()) {
        for (int i = 0; i < net->get_child_count(); ++i) {
            if (auto* shape = object_cast<CollisionShape2D>(net->get_child(i))) {
                set_half_width(shape, collision_half_width());
                // The net's first collision shape is resized and the search stops there; later
                // ones keep their size.
                break;
            }
        }
    }
}

void Telescoping::set_disabled(bool value) {
    disabled = value;
    if (Area2D* net = safety_net()) net->set_monitoring(!value);
    // Only a telescoping platform with shapes of its own is a solid.
    CollisionShape2D* shape = collision_shape();
    // The tipping log's shape hangs under `Rod`, so this test fails for it and its own override
    // switches the rod's bit instead.
    if (shape && shape->get_parent() == this) set_collision_layer_bit(0, !value);
}

}  // namespace pello
