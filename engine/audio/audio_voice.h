#pragma once
// One sound being played by the mixer: its stream and read head, its volume, pitch, pan
// and bus.
//
// Internal to AudioMixer, which owns the voices and holds the lock while any of this runs.
// The final gain per side is volume x attenuation x pan law; it is ramped across a block
// whenever it changes, so per-frame volume fades and moving positional sounds stay smooth.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_playback.h"

namespace pello {

class AudioVoice {
public:
    std::shared_ptr<const AudioStream> stream;
    std::unique_ptr<AudioStreamPlayback> playback;
    double volume_db = 0.0;
    double pitch_scale = 1.0;
    // -1 full left .. 1 full right; 0 leaves both sides at full level.
    double pan = 0.0;
    // Extra linear gain, 0..1: the positional players' distance falloff.
    double attenuation = 1.0;
    bool paused = false;
    std::string bus;
    int bus_index = 0;
    uint32_t generation = 0;
    bool active = false;

    // Renders `frames` frames, scaled by the gain, and adds them to `bus_buffer`; `scratch`
    // holds at least `frames` stereo frames. Returns true when the stream has ended.
    bool mix_into(float* bus_buffer, float* scratch, int frames);
    // Forgets the gain of the last block, so the next starts at its target without a ramp.
    void reset_gain() { gains_known_ = false; }

private:
    float gain_l_ = 0.0f;
    float gain_r_ = 0.0f;
    bool gains_known_ = false;
};

}  // namespace pello
