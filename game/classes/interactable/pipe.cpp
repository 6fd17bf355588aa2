/*
 * Turns the warp sequence into a slide down a pipe, with a faster variant for a player who arrives
 * in a ground pound. begin_pound records what the latest state check saw, and continue_pound
 * carries it through the running entry, where it selects both length and speed. Starting mutes the
 * player's voice and plays the pipe's sound; _end_animation undoes both.
 */
#include "game/classes/interactable/pipe.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/class_binder.h"
#include "engine/core/node_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "game/classes/player/player_character.h"

namespace pello {

void Pipe::bind(ClassBinder<Pipe>& b) {
    b.field("begin_pound", &Pipe::begin_pound, PropertyUsage::NONE)
        .field("continue_pound", &Pipe::continue_pound, PropertyUsage::NONE);
}

void Pipe::set_disabled(bool value) {
    InteractableWarp::set_disabled(value);
    if (auto* solid = object_cast<CollisionObject2D>(get_node_or_null("Solid"))) {
        // A disabled pipe also gives up bit 0 of its solid body's collision layer; enabling sets
        // it again.
        solid->set_collision_layer_bit(0, !value);
    }
}

bool Pipe::_state_check(PlayerCharacter& body) {
    begin_pound = body.state == PlayerCharacter::POUND && body.pound_state != PlayerCharacter::POUND_SPIN;
    // A pound enters without the down key and skips the base's checks for neutral state, lock and
    // floor.
    if (begin_pound) return true;
    return just_pressed("down") && InteractableWarp::_state_check(body);
}

// The base asks for the length before _begin_animation, while anim_timer is still negative, and
// again every step to work out the step number, so a change midway would make the steps jump.
int Pipe::_animation_length() const {
    // Once started, the entry keeps the length it started with.
    const bool pound = anim_timer >= 0 ? continue_pound : begin_pound;
    return pound ? ANIMATION_LENGTH_POUND : ANIMATION_LENGTH;
}

void Pipe::_begin_animation(PlayerCharacter& p) {
    InteractableWarp::_begin_animation(p);
    p.read_pos_x = get_global_position().x;
    if (Node2D* picture = player_picture(p)) {
        if (auto* cs = object_cast<Node2D>(picture->get_node_or_null("CharacterSprite"))) cs->set_rotation(0);
    }
    set_voice_volume(p, -INFINITY);
    p.switch_state(PlayerCharacter::NEUTRAL);
    continue_pound = begin_pound;
    if (auto* sfx = object_cast<AudioStreamPlayer>(get_node_or_null("SFX"))) sfx->play();
}

void Pipe::_update_animation(int step, PlayerCharacter& p) {
    InteractableWarp::_update_animation(step, p);
    Vector2 pos = p.get_global_position();
    const double limit = get_global_position().y - PLAYER_STOP_HEIGHT;
    // The min stops the slide at the limit, where the player then stays for the remaining steps.
    pos.y = real_t(std::min(double(pos.y) + (continue_pound ? SLIDE_SPEED_FAST : SLIDE_SPEED), limit));
    p.set_global_position(pos);
}

// Called only when the sequence ends in this room; once a scene change has started the base does
// not get here.
void Pipe::_end_animation(PlayerCharacter& p) {
    InteractableWarp::_end_animation(p);
    // Sets a fixed level, not the volume the voice had before the entry.
    set_voice_volume(p, VOICE_VOLUME_DB);
    p.switch_state(PlayerCharacter::NEUTRAL);
    if (auto* sfx = object_cast<AudioStreamPlayer>(get_node_or_null("SFX"))) sfx->stop();
    continue_pound = false;
    p.read_pos_x = INFINITY;
}

void Pipe::set_voice_volume(PlayerCharacter& p, double db) {
    if (auto* voice = object_cast<AudioStreamPlayer>(p.get_node_or_null("Voice"))) voice->set_volume_db(db);
}

}  // namespace pello
