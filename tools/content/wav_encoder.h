#pragma once
// 16-bit PCM WAV files, the one sound format the audio module reads.

#include <string>
#include <vector>

namespace pello {

class WavEncoder {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Samples in -1..1 (clipped), one channel, or interleaved left/right when `channels` is 2.
    static std::string encode(const std::vector<float>& samples, int channels = 1, int sample_rate = SAMPLE_RATE);
};

}  // namespace pello
