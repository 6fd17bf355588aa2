#pragma once
// Ogg Vorbis files for music: a song kept compressed in memory and decoded while it plays
// needs a tenth of the memory of its PCM. Encoded through libvorbisenc at a fixed quality and
// a fixed stream serial number, so the same samples always give the same bytes.
//
// Short effects stay WAV: decoded once they are smaller than a Vorbis decoder's own state.

#include <string>
#include <vector>

namespace pello {

class OggEncoder {
public:
    static constexpr int SAMPLE_RATE = 44100;
    // Vorbis VBR quality (-0.1 to 1): about 80 kbit/s a channel, clean for synthesised tones.
    static constexpr float QUALITY = 0.4f;

    // Samples in -1..1 (clipped), one channel, or interleaved left/right when `channels` is 2.
    // Empty with `error` set when the encoder refuses the format.
    static std::string encode(const std::vector<float>& samples, int channels, int sample_rate, std::string* error);
};

}  // namespace pello
