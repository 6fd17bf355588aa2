#pragma once
// What AudioService needs from a node that plays a voice: to hear that the voice ended, and
// for positional players, to refresh the voice's gain and pan each frame.

namespace pello {

class AudioMixer;
class AudioService;
struct AudioVoiceId;

class AudioVoiceOwner {
public:
    // The voice reached the end of its stream; the owner sends "finished".
    virtual void _audio_voice_finished(AudioVoiceId voice) = 0;
    // The voice was stopped because the owner left the tree; no "finished".
    virtual void _audio_voice_dropped(AudioVoiceId voice) = 0;
    // Called each frame before mixing while the voice plays.
    virtual void _audio_update_voice(AudioService& /*service*/, AudioVoiceId /*voice*/) {}

protected:
    ~AudioVoiceOwner() = default;
};

}  // namespace pello
