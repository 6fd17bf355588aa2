/*
 * Plays sounds that do not depend on the node that set them off. A node constructed with a stream
 * and a position waits for _ready to place itself, arrange its removal and play, while
 * new_from_existing moves a sound player of either kind to another parent and starts it there.
 * Both use free_on_finished, whose group mark tells a later call that the removal is already
 * connected.
 */
#include "game/classes/misc/residual_sfx.h"

#include <utility>

#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_resource.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"

namespace pello {

// The position is only stored here and applied in _ready, because a global position depends on the
// parent the node is given later.
ResidualSFX::ResidualSFX(std::shared_ptr<AudioStreamResource> sound, Vector2 global_position)
    : has_start_position_(true), start_position_(global_position) {
    set_stream(std::move(sound));
    set_bus("SFX");
}

void ResidualSFX::bind(ClassBinder<ResidualSFX>& /*b*/) {}

void ResidualSFX::_ready() {
    AudioStreamPlayer2D::_ready();
    // A plain ResidualSFX is made for one sound: it plays and goes. One taken over through
    // new_from_existing is a different node and never reaches here.
    if (has_start_position_) set_global_position(start_position_);
    free_on_finished(this);
    play();
}

void ResidualSFX::free_on_finished(Node* sound) {
    sound->add_to_group(FREE_ON_FINISH_GROUP);
    // queue_free puts the deletion off, so the node is not destroyed while it is still emitting
    // its own signal.
    sound->connect("finished", sound, [sound](const Array&) { sound->queue_free(); });
}

bool ResidualSFX::new_from_existing(Node* sound, Node* new_parent, bool destroy_on_finished) {
    auto* positional = object_cast<AudioStreamPlayer2D>(sound);
    auto* plain = object_cast<AudioStreamPlayer>(sound);
    if (!sound || (!positional && !plain)) {
        log_error("ResidualSFX::new_from_existing: Attempted to create a residual sound from a non-sound node.");
        return false;
    }
    if (!new_parent) {
        log_error("ResidualSFX::new_from_existing: no new parent for " + sound->get_path().to_string());
        return false;
    }
    // Read before the move, since the local position would mean another place under the new
    // parent: a sound at (0, 0) inside a coin would jump to the new parent's origin.
    const Vector2 global = positional ? positional->get_global_position() : Vector2();
    // A sound already under new_parent skips the move and is just played again; one with no parent
    // at all fails here, as there is no owner to hand it over.
    if (Node* old_parent = sound->get_parent(); old_parent != new_parent) {
        std::unique_ptr<Node> owned = old_parent ? old_parent->remove_child(sound) : nullptr;
        if (!owned) {
            log_error("ResidualSFX::new_from_existing: " + sound->get_name() + " has no parent to take it from");
            return false;
        }
        // Its old owner is about to go; the sound now belongs to nobody's scene.
        owned->set_owner(nullptr);
        new_parent->add_child(std::move(owned));
    }
    if (positional) positional->set_global_position(global);
    if (destroy_on_finished) {
        // A repeated handover is logged but still plays; only the second connection is left out.
        if (sound->is_in_group(FREE_ON_FINISH_GROUP)) {
            log_error("ResidualSFX::new_from_existing: Set SFX to destroy on finished that was already set to "
                      "destroy on finish. Check that this sound is not made residual twice.");
        } else {
            free_on_finished(sound);
        }
    }
    if (positional) positional->play();
    if (plain) plain->play();
    return true;
}

}  // namespace pello
