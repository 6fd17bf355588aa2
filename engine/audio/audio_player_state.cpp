/*
 * Keeps a player's settings and the id of its one voice, and passes both on to the tree's
 * AudioService. Setters store the value first and then forward it to the voice if that still
 * plays, so play() can copy the stored settings into each new voice. Outside a tree there is no
 * service, so play() only records a pending start, which take_pending_play hands back later.
 */
#include "engine/audio/audio_player_state.h"

#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"

namespace pello {

AudioService* AudioPlayerState::service_of(const Node& self) {
    SceneTree* tree = self.get_tree();
    return tree ? &tree->service<AudioService>() : nullptr;
}

// The path is kept even when loading fails, and play() relies on that to tell a failed load from a
// stream that was never set. A voice already playing is left alone.
void AudioPlayerState::set_stream_path(const Node& self, const std::string& path) {
    stream_path_ = path;
    if (path.empty()) {
        stream_.reset();
        return;
    }
    std::string error;
    stream_ = ResourceCache::get().load_as<AudioStreamResource>(path, &error);
    if (!stream_) log_error(std::string(self.get_class()) + " '" + self.get_name() + "': " + error);
}

void AudioPlayerState::set_stream(std::shared_ptr<AudioStreamResource> stream) {
    stream_ = std::move(stream);
    stream_path_ = stream_ ? stream_->get_path() : std::string();
}

void AudioPlayerState::set_volume_db(Node& self, double db) {
    // NaN is dropped silently and the old volume stays.
    if (std::isnan(db)) return;
    volume_db_ = db;
    if (AudioMixer* mixer = playing_mixer(self)) mixer->set_voice_volume_db(voice_, db);
}

void AudioPlayerState::set_pitch_scale(Node& self, double pitch) {
    // Written as a negation so that NaN is refused too; `pitch <= 0.0` would let it through.
    if (!(pitch > 0.0)) {
        log_error(std::string(self.get_class()) + " '" + self.get_name() + "': pitch_scale must be above 0, not " +
                  std::to_string(pitch));
        return;
    }
    pitch_scale_ = pitch;
    if (AudioMixer* mixer = playing_mixer(self)) mixer->set_voice_pitch_scale(voice_, pitch);
}

void AudioPlayerState::set_bus(Node& self, const std::string& bus) {
    bus_ = bus;
    if (AudioMixer* mixer = playing_mixer(self)) mixer->set_voice_bus(voice_, bus);
}

void AudioPlayerState::set_stream_paused(Node& self, bool paused) {
    stream_paused_ = paused;
    if (AudioMixer* mixer = playing_mixer(self)) mixer->set_voice_paused(voice_, paused);
}

void AudioPlayerState::play(Node& self, double from, double attenuation, double pan) {
    AudioService* service = service_of(self);
    if (!service) {
        pending_play_ = true;
        pending_from_ = from;
        return;
    }
    pending_play_ = false;
    // The old voice stops before the stream is checked, so play() on a player without a stream
    // still ends the current sound.
    if (voice_.is_valid()) service->stop(voice_);
    voice_ = {};
    if (!stream_ || !stream_->get_stream()) {
        if (stream_path_.empty())
            log_error(std::string(self.get_class()) + " '" + self.get_name() + "': play() without a stream");
        return;
    }
    AudioPlayParams params;
    params.volume_db = volume_db_;
    params.pitch_scale = pitch_scale_;
    params.bus = bus_;
    params.from_position = std::max(from, 0.0);
    params.attenuation = attenuation;
    params.pan = pan;
    params.paused = stream_paused_;
    // If the service returns an invalid id, is_playing() is simply false.
    voice_ = service->play(self, stream_->get_stream(), params);
}

void AudioPlayerState::stop(Node& self) {
    pending_play_ = false;
    if (!voice_.is_valid()) return;
    if (AudioService* s = service_of(self)) s->stop(voice_);
    voice_ = {};
}

double AudioPlayerState::get_playback_position(const Node& self) const {
    if (pending_play_) return pending_from_;
    AudioService* s = service_of(self);
    return s && voice_.is_valid() ? s->get_mixer().get_voice_playback_position(voice_) : 0.0;
}

// A pending play wins over autoplay and is used up by this call. Autoplay is not used up: it
// applies at each call while no voice is held, so a player that still has its voice after being
// moved in the tree is not restarted.
bool AudioPlayerState::take_pending_play(double& from) {
    if (pending_play_) {
        from = pending_from_;
        pending_play_ = false;
        return true;
    }
    if (autoplay_ && !voice_.is_valid()) {
        from = 0.0;
        return true;
    }
    return false;
}

AudioMixer* AudioPlayerState::playing_mixer(const Node& self) const {
    AudioService* s = service_of(self);
    if (!s || !voice_.is_valid() || !s->get_mixer().is_voice_active(voice_)) return nullptr;
    return &s->get_mixer();
}

bool AudioPlayerState::forget_voice(AudioVoiceId voice) {
    // Compare ids first: if play() has already replaced voice A with B, a late notice about A must
    // not clear B.
    if (!(voice == voice_)) return false;
    voice_ = {};
    return true;
}

}  // namespace pello
