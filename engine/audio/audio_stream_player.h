#pragma once
// AudioStreamPlayer: a sound heard the same wherever it is (music, interface sounds).
//
// Properties: stream (a resource path, "res://..."), volume_db, pitch_scale, bus, autoplay,
// playing, stream_paused. Methods: play(from = 0), stop(), get_playback_position(),
// is_playing(). Signal "finished" when a sound that does not loop reaches its end; stop()
// and leaving the tree end the sound without it.

#include "engine/audio/audio_player_state.h"
#include "engine/audio/audio_voice_owner.h"
#include "engine/core/node.h"

namespace pello {

class AudioStreamPlayer : public Node, public AudioVoiceOwner {
    PELLO_CLASS(AudioStreamPlayer, Node)

public:
    static void bind(ClassBinder<AudioStreamPlayer>& b);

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

    void play(double from = 0.0) { state_.play(*this, from); }
    void stop() { state_.stop(*this); }
    bool is_playing() const { return state_.is_playing(); }
    double get_playback_position() const { return state_.get_playback_position(*this); }

    void _audio_voice_finished(AudioVoiceId voice) override;
    void _audio_voice_dropped(AudioVoiceId voice) override { state_.forget_voice(voice); }

protected:
    void _enter_tree() override;

private:
    AudioPlayerState state_;
};

}  // namespace pello
