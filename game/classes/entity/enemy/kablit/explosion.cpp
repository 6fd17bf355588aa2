/*
 * Ties a blast's reach to its animation instead of a clock: _ready starts the picture and sets the
 * smallest radius, then _process reads the current frame to grow the circle, stop the overlap
 * detection and finally free the node. Damage comes only through the body_entered signal, so a
 * body is hurt on entering, not for staying inside.
 */
#include "game/classes/entity/enemy/kablit/explosion.h"

#include "engine/core/class_binder.h"
#include "engine/physics/circle_shape_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/player/player_character.h"

namespace pello {

void Explosion::bind(ClassBinder<Explosion>& b) { b.method("_on_body_entered", &Explosion::_on_body_entered); }

void Explosion::_ready() {
    picture_ = object_cast<AnimatedSprite>(get_node_or_null("AnimatedSprite"));
    if (auto* shape = object_cast<CollisionShape2D>(get_node_or_null("Shape"))) {
        circle_ = std::dynamic_pointer_cast<CircleShape2D>(shape->get_shape());
    }
    connect("body_entered", this, "_on_body_entered");
    if (picture_) {
        picture_->set_frame(0);
        picture_->play();
    }
    if (circle_) circle_->set_radius(BASE_RADIUS);
}

void Explosion::_process(double /*delta*/) {
    // Without a picture the blast counts as finished and frees itself on the first _process.
    const int frame = picture_ ? picture_->get_frame() : LAST_FRAME;
    if (frame < HARMLESS_FRAME) {
        if (circle_) circle_->set_radius(BASE_RADIUS + RADIUS_PER_FRAME * frame);
    } else if (is_monitoring()) {
        set_monitoring(false);
    }
    if (frame >= LAST_FRAME) queue_free();
}

void Explosion::_on_body_entered(Object* body) {
    auto* player = object_cast<PlayerCharacter>(body);
    if (!player) return;
    const double dx = player->get_global_position().x - get_global_position().x;
    player->take_damage_shove(1, dx > 0 ? 1 : (dx < 0 ? -1 : 0));
}

}  // namespace pello
