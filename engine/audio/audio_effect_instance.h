#pragma once
// The running state of one effect in one bus slot (see audio_effect.h).

namespace pello {

class AudioEffectInstance {
public:
    virtual ~AudioEffectInstance() = default;
    // Processes `frames` interleaved stereo frames in place. Runs on the audio thread under
    // the mixer's lock; must not allocate.
    virtual void process(float* stereo, int frames) = 0;
};

}  // namespace pello
