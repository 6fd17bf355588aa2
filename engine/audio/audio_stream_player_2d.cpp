/*
 * Plays a sound whose level and pan come from where the node stands relative to the listener.
 * placement() turns the two positions into a gain and a pan; play() passes them on with the start,
 * and _audio_update_voice() writes fresh ones to the mixer while the voice runs. Pending starts,
 * stopping and the "finished" signal go through state_.
 */
#include "engine/audio/audio_stream_player_2d.h"

#include <algorithm>

#include "engine/audio/audio_math.h"
#include "engine/audio/audio_service.h"
#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"

namespace pello {

void AudioStreamPlayer2D::bind(ClassBinder<AudioStreamPlayer2D>& b) {
    b.property("stream", &AudioStreamPlayer2D::get_stream_path, &AudioStreamPlayer2D::set_stream_path)
        .property("volume_db", &AudioStreamPlayer2D::get_volume_db, &AudioStreamPlayer2D::set_volume_db)
        .property("pitch_scale", &AudioStreamPlayer2D::get_pitch_scale, &AudioStreamPlayer2D::set_pitch_scale)
        .property("bus", &AudioStreamPlayer2D::get_bus, &AudioStreamPlayer2D::set_bus)
        .property("autoplay", &AudioStreamPlayer2D::is_autoplay, &AudioStreamPlayer2D::set_autoplay)
        .property("stream_paused", &AudioStreamPlayer2D::get_stream_paused, &AudioStreamPlayer2D::set_stream_paused)
        .property("max_distance", &AudioStreamPlayer2D::get_max_distance, &AudioStreamPlayer2D::set_max_distance)
        .property("attenuation", &AudioStreamPlayer2D::get_attenuation, &AudioStreamPlayer2D::set_attenuation)
        .property("playing", &AudioStreamPlayer2D::is_playing, &AudioStreamPlayer2D::set_playing, PropertyUsage::NONE)
        .method("play", &AudioStreamPlayer2D::play, {Variant(0.0)})
        .method("stop", &AudioStreamPlayer2D::stop)
        .method("is_playing", &AudioStreamPlayer2D::is_playing)
        .method("get_playback_position", &AudioStreamPlayer2D::get_playback_position)
        .signal("finished");
}

void AudioStreamPlayer2D::set_playing(bool playing) {
    if (playing == is_playing()) return;
    if (playing) {
        play();
    } else {
        stop();
    }
}

// Example with the default max_distance of 2000 and attenuation of 1: a player 160 pixels right of
// the listener gets gain 1 - 160 / 2000 = 0.92 and pan 160 / 320 * 0.5 = 0.25. Vertical offset
// lowers the gain but never moves the pan.
void AudioStreamPlayer2D::placement(const AudioService& service, double& gain, double& pan) const {
    Vector2 offset = get_global_transform().get_origin() - service.get_listener_position();
    gain = distance_attenuation(offset.length(), max_distance_, attenuation_);
    pan = std::clamp(offset.x / PAN_DISTANCE, -1.0, 1.0) * PAN_STRENGTH;
}

// Without a tree there is no listener to measure from, so the neutral gain 1 and pan 0 go to
// state_ instead.
void AudioStreamPlayer2D::play(double from) {
    double gain = 1.0;
    double pan = 0.0;
    // Placed from the first block on, so a far sound never starts with a burst at full level.
    if (SceneTree* tree = get_tree()) placement(tree->service<AudioService>(), gain, pan);
    state_.play(*this, from, gain, pan);
}

// Overwrites the voice's attenuation and pan but not its volume, so volume_db and the distance
// falloff stay independent.
void AudioStreamPlayer2D::_audio_update_voice(AudioService& service, AudioVoiceId voice) {
    double gain = 1.0;
    double pan = 0.0;
    placement(service, gain, pan);
    service.get_mixer().set_voice_attenuation(voice, gain);
    service.get_mixer().set_voice_pan(voice, pan);
}

void AudioStreamPlayer2D::_enter_tree() {
    Super::_enter_tree();
    double from = 0.0;
    if (state_.take_pending_play(from)) play(from);
}

void AudioStreamPlayer2D::_audio_voice_finished(AudioVoiceId voice) {
    if (state_.forget_voice(voice)) emit_signal("finished");
}

}  // namespace pello
