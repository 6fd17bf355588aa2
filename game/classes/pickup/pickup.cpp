/*
 * Takes a collectable from entering the room to being collected. On entry it settles its flag id
 * and either leaves at once, if that flag is already set, or connects the overlap signal to
 * `pickup`. `pickup` then calls the virtual hooks around the sound and either frees the root node
 * or disables itself and starts `_respawn_timer`, which the physics step counts. That timer is -1
 * while idle and 0 or more while waiting to come back.
 */
#include "game/classes/pickup/pickup.h"

#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/misc/residual_sfx.h"

namespace pello {

void Pickup::bind(ClassBinder<Pickup>& b) {
    b.field("parent_is_root", &Pickup::parent_is_root)
        .field("persistent_collect", &Pickup::persistent_collect)
        .field("respawn_seconds", &Pickup::respawn_seconds)
        .property("disabled", &Pickup::get_disabled, &Pickup::set_disabled)
        .field("_sprite_path", &Pickup::_sprite_path)
        .field("_sfx_path", &Pickup::_sfx_path)
        .field("_pickup_id", &Pickup::_pickup_id, PropertyUsage::NONE)
        .field("_respawn_timer", &Pickup::_respawn_timer, PropertyUsage::NONE)
        .method("pickup", &Pickup::pickup)
        .method("assign_pickup_id", &Pickup::assign_pickup_id);
}

// Null when `parent_is_root` is set and the parent is no Node2D, so callers test the result.
Node2D* Pickup::root_node() {
    if (parent_is_root) return object_cast<Node2D>(get_parent());
    return this;
}

CanvasItem* Pickup::sprite_node() const { return object_cast<CanvasItem>(get_node_or_null(NodePath(_sprite_path))); }

void Pickup::assign_pickup_id(int id) {
    persistent_collect = true;
    _pickup_id = id;
}

void Pickup::set_disabled(bool value) {
    disabled = value;
    // The area finishes the notification it is in before it stops noticing.
    set_monitoring(!value);
    if (auto* anim = object_cast<AnimatedSprite>(sprite_node())) anim->set_playing(!value);
}

void Pickup::_ready() { _ready_override(); }

void Pickup::_ready_override() {
    if (auto* anim = object_cast<AnimatedSprite>(sprite_node())) {
        if (!disabled) anim->play();
    }
    had_sfx_ = get_node_or_null(NodePath(_sfx_path)) != nullptr;
    // An id given through `assign_pickup_id` is not -1, so it skips both the claim and the check
    // for an earlier collection.
    if (persistent_collect && _pickup_id == -1) {
        if (FlagServer* flags = FlagServer::of(*this)) {
            // Claimed even when already collected, so later objects in the room keep their ids.
            _pickup_id = flags->claim_flag_id();
            if (flags->get_flag_state(_pickup_id)) {
                gone_ = true;
                if (Node* target = root_node()) target->queue_free();
                // Leaving before `_connect_signals` keeps a pickup that is about to be freed from
                // reacting to a touch.
                return;
            }
        }
    }
    _connect_signals();
}

void Pickup::_connect_signals() { connect("body_entered", this, "pickup"); }

void Pickup::_award_pickup(Object* /*body*/) {}

void Pickup::_pickup_effect() {}

void Pickup::pickup(Object* body) {
    // Two bodies entering in one step must not collect twice.
    if (disabled || gone_) return;
    _award_pickup(body);
    collect_sound();
    _pickup_effect();
    if (respawn_seconds == 0) {
        gone_ = true;
        if (Node* target = root_node()) target->queue_free();
    } else {
        set_disabled(true);
        if (CanvasItem* sprite = sprite_node()) sprite->hide();
        _respawn_timer = 0;
    }
    // The id is still -1 when no FlagServer was found on entry; nothing is recorded then.
    if (persistent_collect && _pickup_id >= 0) {
        if (FlagServer* flags = FlagServer::of(*this)) flags->set_flag_state(_pickup_id, true);
    }
}

void Pickup::collect_sound() {
    Node* sfx = get_node_or_null(NodePath(_sfx_path));
    if (respawn_seconds > 0) {
        if (auto* p2 = object_cast<AudioStreamPlayer2D>(sfx)) p2->play();
        if (auto* p = object_cast<AudioStreamPlayer>(sfx)) p->play();
        return;
    }
    if (!sfx) {
        if (had_sfx_) log_error("Pickup::pickup " + get_path().to_string() +
                                ": This pickup should have SFXCollect, but it wasn't found. :(");
        return;
    }
    // The node is about to be freed and would cut its own sound short, so the sound is handed to a
    // ResidualSFX along with the current scene.
    Node* main = get_tree() ? get_tree()->get_current_scene() : nullptr;
    ResidualSFX::new_from_existing(sfx, main);
}

void Pickup::_physics_process(double /*delta*/) { respawn_step(); }

void Pickup::respawn_step() {
    if (respawn_seconds <= 0 || _respawn_timer < 0) return;
    // With `respawn_seconds` at 2 the timer climbs from 0 by 1/60 a step, so the pickup is back
    // after about 120 steps.
    if (_respawn_timer > respawn_seconds) {
        set_disabled(false);
        if (CanvasItem* sprite = sprite_node()) sprite->show();
        _respawn_timer = -1;
    } else {
        _respawn_timer += STEP_SECONDS;
    }
}

}  // namespace pello
