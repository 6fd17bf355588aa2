#pragma once
// What the plain and the positional player have in common: the stream, volume, pitch, bus,
// autoplay and pause settings, and the one voice a player plays at a time.
//
// A player plays one sound at a time: play() while playing restarts from the new position.
// play() on a player outside a tree is remembered and starts when the player enters, as
// does `autoplay`; a scene file may therefore set "playing": true. A stream that failed to
// load has been reported by the loader, so play() is then silent without a second message.

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream_resource.h"
#include "engine/audio/audio_voice_id.h"

namespace pello {

class AudioService;
class Node;

class AudioPlayerState {
public:
    // Loads `path` through the resource cache (an empty path clears the stream).
    void set_stream_path(const Node& self, const std::string& path);
    const std::string& get_stream_path() const { return stream_path_; }
    void set_stream(std::shared_ptr<AudioStreamResource> stream);
    const std::shared_ptr<AudioStreamResource>& get_stream() const { return stream_; }

    void set_volume_db(Node& self, double db);
    double get_volume_db() const { return volume_db_; }
    void set_pitch_scale(Node& self, double pitch);
    double get_pitch_scale() const { return pitch_scale_; }
    void set_bus(Node& self, const std::string& bus);
    const std::string& get_bus() const { return bus_; }
    void set_autoplay(bool autoplay) { autoplay_ = autoplay; }
    bool is_autoplay() const { return autoplay_; }
    void set_stream_paused(Node& self, bool paused);
    bool get_stream_paused() const { return stream_paused_; }

    // `attenuation` and `pan` are the positional player's gain and balance for the start.
    void play(Node& self, double from, double attenuation = 1.0, double pan = 0.0);
    void stop(Node& self);
    bool is_playing() const { return voice_.is_valid() || pending_play_; }
    double get_playback_position(const Node& self) const;
    AudioVoiceId get_voice() const { return voice_; }

    // From the owner's hooks. `enter_tree` starts a pending play or autoplay.
    bool take_pending_play(double& from);
    // Forgets the voice (it ended or was dropped). True when it was this player's.
    bool forget_voice(AudioVoiceId voice);

private:
    static AudioService* service_of(const Node& self);
    // The mixer while this player's voice still plays there. A voice can end in the mixer a
    // moment before the player hears of it (forget_voice, which also sends "finished"); a
    // setting made then is kept for the next play instead of reaching a voice that is gone.
    AudioMixer* playing_mixer(const Node& self) const;

    std::string stream_path_;
    std::shared_ptr<AudioStreamResource> stream_;
    double volume_db_ = 0.0;
    double pitch_scale_ = 1.0;
    std::string bus_ = "Master";
    bool autoplay_ = false;
    bool stream_paused_ = false;
    AudioVoiceId voice_;
    bool pending_play_ = false;
    double pending_from_ = 0.0;
};

}  // namespace pello
