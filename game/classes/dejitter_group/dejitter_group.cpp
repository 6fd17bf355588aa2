/*
 * Repositions the group each physics step by comparing the parent's global position with the one
 * stored the step before. Each axis is judged alone, so an object sliding sideways still has its
 * height held to whole pixels.
 */
#include "game/classes/dejitter_group/dejitter_group.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/texture.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frames.h"

namespace pello {

void DejitterGroup::bind(ClassBinder<DejitterGroup>& b) {
    b.field("dejitter_position", &DejitterGroup::dejitter_position).field("last_pos", &DejitterGroup::last_pos);
}

Vector2 DejitterGroup::picture_size() const {
    for (int i = 0; i < get_child_count(); ++i) {
        Node* child = get_child(i);
        if (auto* animated = object_cast<AnimatedSprite>(child)) {
            const auto& frames = animated->get_sprite_frames();
            const SpriteFrames::Frame* frame =
                frames ? frames->get_frame(animated->get_animation(), animated->get_frame()) : nullptr;
            // The first picture child settles the answer; later children are not tried, even when
            // this one has no frame.
            if (!frame) return Vector2();
            if (frame->region.size != Vector2()) return frame->region.size;
            return frame->texture ? frame->texture->get_size() : Vector2();
        }
        if (auto* sprite = object_cast<Sprite>(child)) {
            return sprite->get_texture() ? sprite->get_texture()->get_size() : Vector2();
        }
    }
    return Vector2();
}

Vector2 DejitterGroup::half_pixel_offset() const {
    Vector2 size = picture_size();
    // A 15 by 16 picture gives (0.5, 0).
    return Vector2(std::fmod(size.x, 2.0), std::fmod(size.y, 2.0)) / 2;
}

void DejitterGroup::_ready() {
    // Storing the position here lets the very first step already treat an unmoved parent as
    // resting.
    if (auto* parent = object_cast<Node2D>(get_parent())) last_pos = parent->get_global_position();
    has_last_ = true;
}

void DejitterGroup::_physics_process(double /*delta*/) { dejitter(); }

void DejitterGroup::dejitter() {
    auto* parent = object_cast<Node2D>(get_parent());
    if (!parent) return;
    Vector2 now = parent->get_global_position();
    Vector2 offset = half_pixel_offset() + dejitter_position;
    Vector2 global = now + dejitter_position;
    // A parent resting at x 10.3 with a 15 pixel wide picture puts the group at 10.5. The offset
    // already holds dejitter_position, so this replaces the moving-case value instead of adding to
    // it.
    if (has_last_ && now.x == last_pos.x) global.x = std::round(now.x) + offset.x;
    if (has_last_ && now.y == last_pos.y) global.y = std::round(now.y) + offset.y;
    set_global_position(global);
    last_pos = now;
    has_last_ = true;
}

}  // namespace pello
