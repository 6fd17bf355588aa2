#pragma once
// AudioStreamPlayer2D: a sound at a place in the level, quieter the farther it is from the
// listener (the current camera, see AudioService) and panned towards its side.
//
// Gain = (1 - distance / max_distance) ^ attenuation, silent at max_distance and beyond; a
// larger attenuation exponent falls off faster near the listener. The gain and pan follow
// the player and the listener every frame.
//
// Everything else is as AudioStreamPlayer (properties, play/stop, "finished").

#include "engine/audio/audio_player_state.h"
#include "engine/audio/audio_voice_owner.h"
#include "engine/core/node_2d.h"

namespace pello {

class AudioStreamPlayer2D : public Node2D, public AudioVoiceOwner {
    PELLO_CLASS(AudioStreamPlayer2D, Node2D)

public:
    // Horizontal offset from the listener at which the pan reaches its full PAN_STRENGTH:
    // half the 640-pixel base view, so a sound at the screen's edge leans fully to its side.
    static constexpr double PAN_DISTANCE = 320.0;
    // Full pan keeps half the level on the far side: a sound beside the player is never
    // heard in one ear only.
    static constexpr double PAN_STRENGTH = 0.5;

    static void bind(ClassBinder<AudioStreamPlayer2D>& b);

    void set_stream_path(const std::string& path) { state_.set_stream_path(*this, path); }
    const std::string& get_stream_path() const { return state_.get_stream_path(); }
    void set_stream(std::shared_ptr<AudioStreamResource> stream) { state_.set_stream(std::move(stream)); }
    const std::shared_ptr<AudioStreamResource>& get_stream() const { return state_.get_stream(); }
    void set_volume_db(double db) { state_.set_volume_db(*this, db); }
    double get_volume_db() const { return state_.get_volume_db(); }
    void set_pitch_scale(double pitch) { state_.set_pitch_scale(*this, pitch); }
    double get_pitch_scale() const { return state_.get_pitch_scale(); }
    void set_bus(const std::string& bus) { state_.set_bus(*this, bus); }
    const std::string& get_bus() const { return state_.get_bus(); }
    void set_autoplay(bool autoplay) { state_.set_autoplay(autoplay); }
    bool is_autoplay() const { return state_.is_autoplay(); }
    void set_stream_paused(bool paused) { state_.set_stream_paused(*this, paused); }
    bool get_stream_paused() const { return state_.get_stream_paused(); }
    void set_playing(bool playing);

    // Pixels; 0 or less is heard nowhere.
    void set_max_distance(double pixels) { max_distance_ = pixels; }
    double get_max_distance() const { return max_distance_; }
    // Falloff exponent, 0 or more (0: full level up to max_distance).
    void set_attenuation(double exponent) { attenuation_ = exponent < 0.0 ? 0.0 : exponent; }
    double get_attenuation() const { return attenuation_; }

    void play(double from = 0.0);
    void stop() { state_.stop(*this); }
    bool is_playing() const { return state_.is_playing(); }
    double get_playback_position() const { return state_.get_playback_position(*this); }

    void _audio_voice_finished(AudioVoiceId voice) override;
    void _audio_voice_dropped(AudioVoiceId voice) override { state_.forget_voice(voice); }
    void _audio_update_voice(AudioService& service, AudioVoiceId voice) override;

protected:
    void _enter_tree() override;

private:
    // Gain and pan for the current positions of this player and the listener.
    void placement(const AudioService& service, double& gain, double& pan) const;

    AudioPlayerState state_;
    double max_distance_ = 2000.0;
    double attenuation_ = 1.0;
};

}  // namespace pello
