/*
 * Heals a player step by step after a touch. The touch stores the player's id and sets
 * crossed_item; _physics_process then gives one health whenever timer reaches HEAL_INTERVAL, until
 * the player is at full health or gone, and stop_healing resets the state for the next touch.
 */
#include "game/classes/pickup/heart/twirl_heart.h"

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/player/player_character.h"

namespace pello {

void TwirlHeart::bind(ClassBinder<TwirlHeart>& b) {
    b.field("crossed_item", &TwirlHeart::crossed_item, PropertyUsage::NONE)
        .field("timer", &TwirlHeart::timer, PropertyUsage::NONE)
        .method("_on_body_entered", &TwirlHeart::_on_body_entered);
}

AnimatedSprite* TwirlHeart::sprite() const { return object_cast<AnimatedSprite>(get_node_or_null("AnimatedSprite")); }

void TwirlHeart::_ready() {
    if (AnimatedSprite* pic = sprite()) {
        pic->set_frame(0);
        pic->play();
    }
    connect("body_entered", this, "_on_body_entered");
}

void TwirlHeart::_on_body_entered(Object* body) {
    auto* player = object_cast<PlayerCharacter>(body);
    if (!player) return;
    // Touching again while healing runs leaves timer alone, so it does not hasten the next heal.
    player_ = player->get_instance_id();
    crossed_item = true;
    if (AnimatedSprite* pic = sprite()) pic->set_speed_scale(FAST_SPIN);
}

void TwirlHeart::_physics_process(double /*delta*/) {
    if (!crossed_item) return;
    // Looked up by id each step, so a player deleted in the meantime gives null rather than a
    // dangling pointer.
    auto* player = ObjectDB::get_as<PlayerCharacter>(player_);
    if (!player || player->health.hp >= FULL_HP) {
        stop_healing();
        return;
    }
    if (timer >= HEAL_INTERVAL) {
        player->receive_health(1);
        timer = 0;
        if (auto* sound = object_cast<AudioStreamPlayer2D>(get_node_or_null("SFX"))) sound->play();
    } else {
        ++timer;
    }
}

void TwirlHeart::stop_healing() {
    crossed_item = false;
    if (AnimatedSprite* pic = sprite()) pic->set_speed_scale(1);
    // Left at the full interval so that the next touch heals on its first step instead of after a
    // wait.
    timer = HEAL_INTERVAL;
    player_ = ObjectId();
}

}  // namespace pello
