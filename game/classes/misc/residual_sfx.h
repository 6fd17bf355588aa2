#pragma once
// ResidualSFX: a sound that keeps playing after the object that started it is gone (a coin's
// jingle outlives the coin).
//
// Two ways in:
// - A ResidualSFX made with a sound and a position plays it on the "SFX" bus when it enters
//   the level and removes itself when the sound finishes.
// - new_from_existing() takes a sound node that some object owns, moves it under another
//   parent (the room's Main) keeping its place in the level, and plays it there, optionally
//   removing it when it finishes. The node keeps its own bus.
//
// A sound already set to remove itself is marked by the group FREE_ON_FINISH_GROUP, so
// handing the same node over twice is noticed instead of connecting a second removal.

#include <memory>

#include "engine/audio/audio_stream_player_2d.h"

namespace pello {

class AudioStreamResource;

class ResidualSFX : public AudioStreamPlayer2D {
    PELLO_CLASS(ResidualSFX, AudioStreamPlayer2D)
public:
    static constexpr const char* FREE_ON_FINISH_GROUP = "_residual_free_on_finish";

    ResidualSFX() = default;
    ResidualSFX(std::shared_ptr<AudioStreamResource> sound, Vector2 global_position);
    static void bind(ClassBinder<ResidualSFX>& b);

    // Moves `sound` under `new_parent` and plays it. Returns false (logged) when `sound` is
    // not a sound player or either node is missing; nothing is then moved or played.
    static bool new_from_existing(Node* sound, Node* new_parent, bool destroy_on_finished = true);

protected:
    void _ready() override;

private:
    static void free_on_finished(Node* sound);

    bool has_start_position_ = false;
    Vector2 start_position_;
};

}  // namespace pello
