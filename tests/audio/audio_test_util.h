#pragma once
// Signals, measurements and file images shared by the audio tests.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_constants.h"
#include "engine/audio/audio_stream_wav.h"

namespace pello::test {

// A sine tone of `seconds` at `hz`, as a mono stream at `rate`.
inline std::shared_ptr<AudioStreamWAV> sine_stream(double hz, double seconds, double amplitude = 0.5,
                                                   int rate = MIX_RATE) {
    std::vector<float> s(size_t(std::llround(seconds * rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(amplitude * std::sin(2.0 * M_PI * hz * double(i) / rate));
    return AudioStreamWAV::from_samples(rate, 1, std::move(s));
}

// A mono stream of `frames` copies of `value`.
inline std::shared_ptr<AudioStreamWAV> constant_stream(int64_t frames, float value = 0.5f, int rate = MIX_RATE) {
    return AudioStreamWAV::from_samples(rate, 1, std::vector<float>(size_t(frames), value));
}

// Root mean square of the left channel of interleaved stereo, from frame `skip` on.
inline double rms_left(const std::vector<float>& stereo, size_t skip = 0) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = skip * 2; i + 1 < stereo.size(); i += 2, ++n) sum += double(stereo[i]) * stereo[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

inline double peak(const std::vector<float>& stereo) {
    double p = 0.0;
    for (float v : stereo) p = std::max(p, double(std::fabs(v)));
    return p;
}

inline void put_u16(std::string& out, uint32_t v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}
inline void put_u32(std::string& out, uint32_t v) {
    put_u16(out, v & 0xffff);
    put_u16(out, v >> 16);
}

// A WAV file image. `samples` are raw sample values: 0..255 for 8 bits, -32768..32767 for 16.
// `extra_chunks` is appended after the data chunk as it stands.
inline std::string wav_bytes(int channels, int bits, int rate, const std::vector<int>& samples,
                             const std::string& extra_chunks = "") {
    std::string data;
    for (int s : samples) {
        if (bits == 8) {
            data += char(uint8_t(s));
        } else {
            put_u16(data, uint16_t(int16_t(s)));
        }
    }
    std::string body = "WAVE";
    body += "fmt ";
    put_u32(body, 16);
    put_u16(body, 1);
    put_u16(body, uint32_t(channels));
    put_u32(body, uint32_t(rate));
    put_u32(body, uint32_t(rate * channels * bits / 8));
    put_u16(body, uint32_t(channels * bits / 8));
    put_u16(body, uint32_t(bits));
    body += "data";
    put_u32(body, uint32_t(data.size()));
    body += data;
    if (data.size() % 2) body += '\0';
    body += extra_chunks;
    std::string out = "RIFF";
    put_u32(out, uint32_t(body.size()));
    return out + body;
}

// A "smpl" chunk with one forward loop from `start` to `last` (inclusive).
inline std::string smpl_chunk(uint32_t start, uint32_t last) {
    std::string body(28, '\0');
    put_u32(body, 1);  // loops
    put_u32(body, 0);  // sampler data
    put_u32(body, 0);  // cue id
    put_u32(body, 0);  // type: forward
    put_u32(body, start);
    put_u32(body, last);
    put_u32(body, 0);  // fraction
    put_u32(body, 0);  // play count: forever
    std::string out = "smpl";
    put_u32(out, uint32_t(body.size()));
    return out + body;
}

}  // namespace pello::test
