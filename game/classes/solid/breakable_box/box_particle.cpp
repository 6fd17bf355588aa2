/*
 * Moves one fragment a step at a time: it adjusts `vel` by the contacts found in the last slide,
 * adds gravity, slides, then counts `lifetime` down and fades once that reaches zero. The slide's
 * result is not read back, so bounces and stops come from the contact checks alone.
 */
#include "game/classes/solid/breakable_box/box_particle.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/render/animated_sprite.h"

namespace pello {

BoxParticle::BoxParticle() {
    // Fragments fall on the level's solids only and are in nobody's way.
    set_collision_layer(0);
    set_collision_mask(1);
}

void BoxParticle::bind(ClassBinder<BoxParticle>& b) {
    b.field("vel", &BoxParticle::vel).field("lifetime", &BoxParticle::lifetime);
}

AnimatedSprite* BoxParticle::picture() const { return object_cast<AnimatedSprite>(get_node_or_null("Sprite")); }

void BoxParticle::set_picture_frame(int frame) {
    start_frame_ = frame;
    if (AnimatedSprite* sprite = picture()) sprite->set_frame(frame);
}

void BoxParticle::_ready() {
    if (AnimatedSprite* sprite = picture()) {
        sprite->set_frame(start_frame_);
        sprite->set_playing(true);
    }
}

void BoxParticle::_physics_process(double /*delta*/) {
    if (is_on_floor()) {
        vel.x *= FLOOR_FRICTION;
        vel.y *= BOUNCE;
        // Ends the bouncing: a landing at 0.9 rebounds at -0.45, which rounds to zero. Gravity
        // then leaves 0.17, and floor(2 * 0.17) = 0 stops the tumbling of a fragment at rest.
        if (std::round(vel.y) == 0) vel.y = 0;
    }
    if (is_on_ceiling() && vel.y < 0) vel.y = 0;
    if (is_on_wall()) vel.x *= BOUNCE;
    vel.y += GRAVITY;
    AnimatedSprite* sprite = picture();
    if (sprite) sprite->set_speed_scale(std::floor(2 * std::abs(vel.y)));
    move_and_slide(vel * 60, Vector2(0, -1));
    lifetime -= 1;
    if (lifetime > 0) return;
    Color tint = get_modulate();
    tint.a -= FADE_STEP;
    set_modulate(tint);
    // Ten fades of 0.1 leave a rounding crumb above zero: count that as gone.
    if (tint.a <= 1e-6) queue_free();
}

}  // namespace pello
