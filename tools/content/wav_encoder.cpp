/*
 * Builds a complete WAV file in memory: a 44-byte header, then each sample as a 16-bit integer.
 * Numbers go out byte by byte, lowest first, so the result does not depend on the host's byte
 * order.
 */
#include "tools/content/wav_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pello {

namespace {

void put_u32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put_u16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

}  // namespace

std::string WavEncoder::encode(const std::vector<float>& samples, int channels, int sample_rate) {
    // Counts samples over all channels, not frames: two stereo frames are 4 samples and 8 bytes.
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    put_u32(out, 36 + data_bytes);
    out += "WAVE";
    out += "fmt ";
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, static_cast<uint16_t>(channels));
    put_u32(out, static_cast<uint32_t>(sample_rate));
    put_u32(out, static_cast<uint32_t>(sample_rate * channels * 2));
    put_u16(out, static_cast<uint16_t>(channels * 2));
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_bytes);
    for (float s : samples) {
        // Tested before clamping because clamp passes NaN through. Infinities become silence too,
        // not full volume.
        float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        auto v = static_cast<int16_t>(std::lround(clipped * 32767.0f));
        put_u16(out, static_cast<uint16_t>(v));
    }
    return out;
}

}  // namespace pello
