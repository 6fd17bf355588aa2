/*
 * Binds a non-positional sound node for scenes and scripts and ties its tree and voice callbacks
 * to the playback state held in state_. Entering the tree collects a pending start, if there is
 * one, and runs it through the same play() that scripts call. When a voice finishes, the result of
 * forget_voice() decides whether "finished" is sent.
 */
#include "engine/audio/audio_stream_player.h"

#include "engine/core/class_binder.h"

namespace pello {

void AudioStreamPlayer::bind(ClassBinder<AudioStreamPlayer>& b) {
    b.property("stream", &AudioStreamPlayer::get_stream_path, &AudioStreamPlayer::set_stream_path)
        .property("volume_db", &AudioStreamPlayer::get_volume_db, &AudioStreamPlayer::set_volume_db)
        .property("pitch_scale", &AudioStreamPlayer::get_pitch_scale, &AudioStreamPlayer::set_pitch_scale)
        .property("bus", &AudioStreamPlayer::get_bus, &AudioStreamPlayer::set_bus)
        .property("autoplay", &AudioStreamPlayer::is_autoplay, &AudioStreamPlayer::set_autoplay)
        .property("stream_paused", &AudioStreamPlayer::get_stream_paused, &AudioStreamPlayer::set_stream_paused)
        // Runtime state, not saved: a scene asks to start with "autoplay".
        .property("playing", &AudioStreamPlayer::is_playing, &AudioStreamPlayer::set_playing, PropertyUsage::NONE)
        .method("play", &AudioStreamPlayer::play, {Variant(0.0)})
        .method("stop", &AudioStreamPlayer::stop)
        .method("is_playing", &AudioStreamPlayer::is_playing)
        .method("get_playback_position", &AudioStreamPlayer::get_playback_position)
        .signal("finished");
}

// Assigning the current value does nothing, so writing true during playback does not restart the
// sound. A real change to true starts from 0 seconds.
void AudioStreamPlayer::set_playing(bool playing) {
    if (playing == is_playing()) return;
    if (playing) {
        play();
    } else {
        stop();
    }
}

void AudioStreamPlayer::_enter_tree() {
    Super::_enter_tree();
    double from = 0.0;
    if (state_.take_pending_play(from)) play(from);
}

void AudioStreamPlayer::_audio_voice_finished(AudioVoiceId voice) {
    if (state_.forget_voice(voice)) emit_signal("finished");
}

}  // namespace pello
