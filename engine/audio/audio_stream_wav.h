#pragma once
// A stream held in memory as float samples: decoded WAV files and sounds made in code.
//
// WAV files: RIFF/WAVE with PCM samples of 8 bits (unsigned) or 16 bits (signed, little
// endian), mono or stereo, at any rate from 1 Hz to 384 kHz. WAVE_FORMAT_EXTENSIBLE with a
// PCM sub-format is accepted too. The first loop of a "smpl" chunk, when present, becomes
// the stream's loop. Unknown chunks are skipped. Every error names the file and the chunk or
// field at fault, and a failed load returns null.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_stream.h"

namespace pello {

class AudioStreamWAV : public AudioStream {
public:
    // Refused above this many frames per channel (about 50 minutes at 44.1 kHz): a WAV
    // that long is a mistake, and its float copy would take gigabytes.
    static constexpr int64_t MAX_FRAMES = int64_t(1) << 27;

    static std::shared_ptr<AudioStreamWAV> load(std::string_view path, std::string* error = nullptr);
    // `source` names the bytes in error messages.
    static std::shared_ptr<AudioStreamWAV> load_from_memory(std::string_view bytes, std::string_view source,
                                                            std::string* error = nullptr);
    // Interleaved samples in -1..1; a trailing partial frame is dropped.
    static std::shared_ptr<AudioStreamWAV> from_samples(int rate, int channels, std::vector<float> samples);

    int get_source_rate() const override { return rate_; }
    int get_channels() const override { return channels_; }
    int64_t get_length_frames() const override { return int64_t(samples_.size()) / channels_; }
    std::unique_ptr<AudioStreamPlayback> instantiate_playback() const override;

    const std::vector<float>& get_samples() const { return samples_; }

private:
    AudioStreamWAV(int rate, int channels, std::vector<float> samples);

    int rate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace pello
