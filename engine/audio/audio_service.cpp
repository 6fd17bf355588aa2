/*
 * Ties mixer voices to the objects that own them and drives the output once per frame. play()
 * records each voice with its owner's id, stop() removes the record, and after_frame drops or
 * refreshes voices, advances the output and then reports the ones that ended. A voice without a
 * record gets no finished call, so stopping a sound is silent for its owner.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>

#include "engine/audio/audio_output_null.h"
#include "engine/audio/audio_voice_owner.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/object_db.h"
#include "engine/io/file_access.h"

namespace pello {

AudioService::AudioService() : output_(std::make_unique<AudioOutputNull>(mixer_)) {
    if (!file_exists(LAYOUT_PATH)) {
        log_warning(std::string("AudioService: no mixer layout at ") + LAYOUT_PATH + "; only the master bus exists");
        return;
    }
    std::string error;
    if (!mixer_.load_layout(LAYOUT_PATH, &error)) log_error("AudioService: " + error);
}

AudioService::~AudioService() {
    // Closes the device before any member is destroyed, as its callback may still be pulling from
    // the mixer.
    output_.reset();
}

void AudioService::set_output(std::unique_ptr<AudioOutput> output) {
    output_.reset();
    // `output_` must not stay null, since get_output() and after_frame use it unchecked.
    output_ = output ? std::move(output) : std::make_unique<AudioOutputNull>(mixer_);
}

Vector2 AudioService::get_listener_position() const {
    if (listener_source_) {
        if (std::optional<Vector2> p = listener_source_()) return *p;
    }
    return listener_fallback_;
}

AudioVoiceId AudioService::play(Object& owner, std::shared_ptr<const AudioStream> stream,
                                const AudioPlayParams& params) {
    AudioVoiceId id = mixer_.play(std::move(stream), params);
    // Storing the id instead of a pointer lets after_frame notice that an owner has been freed.
    if (id.is_valid()) voices_.push_back({id, owner.get_instance_id()});
    return id;
}

void AudioService::stop(AudioVoiceId voice) {
    mixer_.stop(voice);
    std::erase_if(voices_, [&](const OwnedVoice& v) { return v.voice == voice; });
}

void AudioService::after_frame(double delta) {
    // Owners that are gone or elsewhere lose their voice; the rest refresh it. Owners may
    // start or stop voices from these calls, so walk a copy.
    std::vector<OwnedVoice> current = voices_;
    for (const OwnedVoice& v : current) {
        Object* object = ObjectDB::get(v.owner);
        auto* node = object_cast<Node>(object);
        auto* owner = object_cast<AudioVoiceOwner>(object);
        if (!owner || !node || node->get_tree() != get_tree()) {
            stop(v.voice);
            if (owner) owner->_audio_voice_dropped(v.voice);
            continue;
        }
        owner->_audio_update_voice(*this, v.voice);
    }

    // Runs after the refresh above, so a device that mixes here uses this frame's gain and pan.
    output_->advance(delta);

    for (AudioVoiceId id : mixer_.take_finished_voices()) {
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const OwnedVoice& v) { return v.voice == id; });
        if (it == voices_.end()) continue;
        // Copy the owner's id and erase the record before the call: the owner may start a new
        // voice from it, which changes `voices_` and would invalidate `it`.
        ObjectId owner_id = it->owner;
        voices_.erase(it);
        if (auto* owner = ObjectDB::get_as<AudioVoiceOwner>(owner_id)) owner->_audio_voice_finished(id);
    }
}

}  // namespace pello
