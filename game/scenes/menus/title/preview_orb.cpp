/*
 * Swaps the inner picture under cover of a ring animation, in three steps: transition() stores the
 * wanted frame and starts the ring, the ring's frame signal passes that number to the picture, and
 * its finish signal sends the ring back to idle. The signals are connected once, in _ready(), if
 * the ring is there by then.
 */
#include "game/scenes/menus/title/preview_orb.h"

#include "engine/core/class_binder.h"
#include "engine/render/animated_sprite.h"

namespace pello {

void PreviewOrb::bind(ClassBinder<PreviewOrb>& b) {
    b.field("switch_frame", &PreviewOrb::switch_frame, PropertyUsage::NONE).method("transition", &PreviewOrb::transition);
}

AnimatedSprite* PreviewOrb::inner() const { return object_cast<AnimatedSprite>(get_node_or_null("Inner")); }
AnimatedSprite* PreviewOrb::outer() const { return object_cast<AnimatedSprite>(get_node_or_null("Outer")); }

void PreviewOrb::_ready() {
    AnimatedSprite* ring = outer();
    if (!ring) return;
    ring->connect("frame_changed", this, [this](const Array&) { _on_outer_frame_changed(); });
    ring->connect("animation_finished", this, [this](const Array&) { _on_outer_animation_finished(); });
}

void PreviewOrb::transition(int frame) {
    // Stored before the ring starts because the frame handler reads it; a second call before the
    // cover frame replaces the number, and the earlier picture is skipped.
    switch_frame = frame;
    AnimatedSprite* ring = outer();
    if (!ring) {
        // With no ring to hide the change, the picture switches at once.
        if (AnimatedSprite* picture = inner()) picture->set_frame(frame);
        return;
    }
    ring->play("switch");
    ring->set_frame(0);
}

void PreviewOrb::_on_outer_frame_changed() {
    AnimatedSprite* ring = outer();
    AnimatedSprite* picture = inner();
    // The name is checked as well as the number, so that frame 3 of another ring animation does
    // not change the picture.
    if (ring && picture && ring->get_animation() == "switch" && ring->get_frame() == COVER_FRAME) {
        picture->set_frame(switch_frame);
    }
}

void PreviewOrb::_on_outer_animation_finished() {
    AnimatedSprite* ring = outer();
    if (ring && ring->get_animation() == "switch") ring->play("idle");
}

}  // namespace pello
